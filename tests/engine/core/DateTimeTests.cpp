/*
 * Exercises calendar arithmetic, time spans, and the formatting and parsing of dates. Most tests
 * run a table of cases through the same checks and name the failing row with SCOPED_TRACE.
 * Formatting and parsing without an explicit culture use the current one, and the current time can
 * come from a test clock. Both settings are static and outlive a test, so the fixture puts them
 * back after each one.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class DateTimeTest : public ::testing::Test {
protected:
    // Runs even when a check in the test has failed, so a fixed clock or a German culture cannot
    // leak into the next test.
    void TearDown() override {
        DateTime::SetClockForTests(std::nullopt);
        Culture::Reset();
    }
};

TEST_F(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // A tick is 100 ns, ten million to the second. 719,162 days lie between the two dates, and
    // 719,162 * 864,000,000,000 gives this count.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime(2026, 12, 27, 11, 24, 54).ToUnixSeconds(), 1'798'370'694);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'798'370'694), DateTime(2026, 12, 27, 11, 24, 54));
    // The largest value is one tick before year 10000, hence seven nines in the fraction.
    EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
}

TEST_F(DateTimeTest, UnixSecondsTruncateTowardZero) {
    const DateTime epoch = DateTime::FromUnixSeconds(0);
    EXPECT_EQ(epoch.AddSeconds(1.9).ToUnixSeconds(), 1);
    // Rounding down would give -2 here; the fraction is dropped toward zero instead.
    EXPECT_EQ(epoch.AddSeconds(-1.5).ToUnixSeconds(), -1);
}

TEST_F(DateTimeTest, CalendarFields) {
    struct Case {
        DateTime t;
        // dayOfYear starts at 1 and dayOfWeek at 0 for Sunday. 1900-03-01 is day 31 + 28 + 1 = 60
        // because 1900 is not a leap year, while 2000 is one and ends on day 366.
        int year, month, day, hour, minute, second, dayOfYear, dayOfWeek;
    };
    const Case cases[] = {
        {DateTime(2026, 12, 27, 11, 24, 54), 2026, 12, 27, 11, 24, 54, 361, 0},
        {DateTime(2024, 2, 29, 23, 59, 59), 2024, 2, 29, 23, 59, 59, 60, 4},
        {DateTime(2000, 12, 31), 2000, 12, 31, 0, 0, 0, 366, 0},
        {DateTime(1900, 3, 1), 1900, 3, 1, 0, 0, 0, 60, 4},
        {DateTime(1, 1, 1), 1, 1, 1, 0, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t.ToString("s"));
        EXPECT_EQ(c.t.Year(), c.year);
        EXPECT_EQ(c.t.Month(), c.month);
        EXPECT_EQ(c.t.Day(), c.day);
        EXPECT_EQ(c.t.Hour(), c.hour);
        EXPECT_EQ(c.t.Minute(), c.minute);
        EXPECT_EQ(c.t.Second(), c.second);
        EXPECT_EQ(c.t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.t.DayOfWeek(), c.dayOfWeek);
        // Date keeps the day and drops the time of day.
        EXPECT_EQ(c.t.Date(), DateTime(c.year, c.month, c.day));
    }
    // 2026 has no 29 February; the leap year 2024 below accepts it.
    EXPECT_FALSE(DateTime::IsValid(2026, 2, 29));
    EXPECT_FALSE(DateTime::IsValid(2026, 13, 1));
    EXPECT_FALSE(DateTime::IsValid(10000, 1, 1));
    EXPECT_TRUE(DateTime::IsValid(2024, 2, 29, 23, 59, 59, 999));
}

TEST_F(DateTimeTest, ArithmeticAndSpans) {
    const DateTime t(2026, 1, 1, 0, 0, 30);
    EXPECT_EQ(t.AddSeconds(90), DateTime(2026, 1, 1, 0, 2, 0));
    EXPECT_EQ(t.AddDays(-1), DateTime(2025, 12, 31, 0, 0, 30));
    // A fractional day carries into the hours: 1.5 days is 36 hours, so the result is noon of the
    // next day, with the 30 seconds kept.
    EXPECT_EQ(t.AddDays(1.5), DateTime(2026, 1, 2, 12, 0, 30));
    EXPECT_EQ(t.AddHours(-0.5), DateTime(2025, 12, 31, 23, 30, 30));
    EXPECT_EQ(t + TimeSpan::FromMinutes(1), DateTime(2026, 1, 1, 0, 1, 30));

    TimeSpan span = DateTime(2026, 1, 2, 5, 0, 0) - DateTime(2026, 1, 1);
    // The Total methods express the whole span in one unit, while Days and Hours give its parts:
    // 29 hours is 1 day and 5 hours.
    EXPECT_EQ(span.TotalSeconds(), 29 * 3600.0);
    EXPECT_EQ(span.TotalHours(), 29.0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 29.0 / 24.0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 5);
    // Parts truncate toward zero, so -29 hours has -1 days, not -2.
    EXPECT_EQ((-span).Days(), -1);
    EXPECT_EQ((-span).TotalHours(), -29.0);

    TimeSpan ninety = TimeSpan::FromSeconds(90);
    EXPECT_EQ(ninety.Minutes(), 1);
    EXPECT_EQ(ninety.Seconds(), 30);
    EXPECT_EQ(ninety.TotalMinutes(), 1.5);

    EXPECT_LT(DateTime(2026, 1, 1), DateTime(2026, 1, 1, 0, 0, 1));
    // Results beyond either end of the range stay at that end instead of wrapping or throwing.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
}

TEST_F(DateTimeTest, TestClockDrivesNowAndUtcNow) {
    const DateTime fixed(2026, 12, 27, 11, 24, 54);
    DateTime::SetClockForTests(fixed);
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    // Now is not shifted by a time zone under the test clock, so the check holds on a machine in
    // any zone.
    EXPECT_EQ(DateTime::Now(), fixed);

    DateTime::SetClockForTests(std::nullopt);
    // With nullopt the real clock is back, so only a loose lower bound can be checked.
    EXPECT_GE(DateTime::UtcNow().Year(), 2024);
    EXPECT_NE(DateTime::UtcNow(), fixed);
}

TEST_F(DateTimeTest, TextFormAndParseRoundTrip) {
    struct Case {
        DateTime t;
        const char* text;
        // The invariant form uses a 24-hour clock and two-digit fields. The default form uses a
        // 12-hour clock, where hour 0 is written 12 AM and hour 13 is written 1 PM.
        const char* invariantText;
    };
    const Case cases[] = {
        {DateTime(2026, 12, 27, 11, 24, 54), "12/27/2026 11:24:54 AM", "12/27/2026 11:24:54"},
        {DateTime(2026, 1, 5, 0, 5, 9), "1/5/2026 12:05:09 AM", "01/05/2026 00:05:09"},
        {DateTime(2026, 6, 1, 12, 0, 0), "6/1/2026 12:00:00 PM", "06/01/2026 12:00:00"},
        {DateTime(2026, 6, 1, 13, 7, 0), "6/1/2026 1:07:00 PM", "06/01/2026 13:07:00"},
        {DateTime(1999, 12, 31, 23, 59, 59), "12/31/1999 11:59:59 PM", "12/31/1999 23:59:59"},
        {DateTime(1, 1, 1), "1/1/0001 12:00:00 AM", "01/01/0001 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.t.ToString(), c.text);
        EXPECT_EQ(c.t.ToString(Culture::Invariant()), c.invariantText);
        EXPECT_EQ(DateTime::Parse(c.text), c.t);
        // The invariant culture also reads the 12-hour text, although it does not write it.
        EXPECT_EQ(DateTime::Parse(c.text, Culture::Invariant()), c.t);
        EXPECT_EQ(DateTime::Parse(c.invariantText, Culture::Invariant()), c.t);
    }
    // The text keeps whole seconds.
    EXPECT_EQ(DateTime::Parse(DateTime(2026, 3, 4, 5, 6, 7, 890).ToString()), DateTime(2026, 3, 4, 5, 6, 7));
}

TEST_F(DateTimeTest, ParseAcceptsCommonVariants) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Seconds, the time, and the case of AM or PM are all flexible, and outer spaces are skipped.
    // Two-digit years fall into two centuries: 26 becomes 2026 but 45 becomes 1945.
    const Case cases[] = {
        {"12/27/2026", DateTime(2026, 12, 27)},
        {"  12/27/2026 11:24:54 pm  ", DateTime(2026, 12, 27, 23, 24, 54)},
        {"12/27/2026 11:24 AM", DateTime(2026, 12, 27, 11, 24, 0)},
        {"12/27/2026 23:24:54", DateTime(2026, 12, 27, 23, 24, 54)},
        {"2026-12-27T11:24:54", DateTime(2026, 12, 27, 11, 24, 54)},
        {"2026-12-27 11:24:54.5", DateTime(2026, 12, 27, 11, 24, 54, 500)},
        {"12/27/26 1:00:00 AM", DateTime(2026, 12, 27, 1, 0, 0)},
        {"1/2/45", DateTime(1945, 1, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::Parse(c.text), c.expected);
    }
}

TEST_F(DateTimeTest, ParseRejectsWhatIsNotADate) {
    // Rejected are missing fields, values out of range, an hour of 13 combined with PM, and
    // leftover text after a complete date.
    const char* bad[] = {
        "",
        "garbage",
        "12/27",
        "13/1/2026 1:00:00 AM",
        "2/29/2026",
        "0/1/2026",
        "12/27/2026 13:00:00 PM",
        "12/27/2026 24:00:00",
        "12/27/2026 11:60:00",
        "12/27/2026 11:24:54 AM extra",
        "12/27/2026T",
        "12/27/20261",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::Parse(text).has_value());
        // A failed TryParse must leave the caller's value as it was.
        DateTime kept(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, kept));
        EXPECT_EQ(kept, DateTime(2000, 1, 1));
    }
    DateTime out;
    EXPECT_TRUE(DateTime::TryParse("12/27/2026 11:24:54 AM", out));
    EXPECT_EQ(out, DateTime(2026, 12, 27, 11, 24, 54));
}

TEST_F(DateTimeTest, OtherCulturesFormatAndParseInTheirOrder) {
    CultureInfo de;
    de.name = "de-DE";
    de.dateSeparator = ".";
    // The slash in a pattern stands for the culture's date separator, so this pattern prints dots.
    de.shortDatePattern = "dd/MM/yyyy";
    de.longTimePattern = "HH:mm:ss";
    const DateTime t(2026, 12, 7, 9, 4, 5);

    EXPECT_EQ(t.ToString(de), "07.12.2026 09:04:05");
    EXPECT_EQ(DateTime::Parse("07.12.2026 09:04:05", de), t);
    Culture::SetCurrent(de);
    EXPECT_EQ(t.ToString(), "07.12.2026 09:04:05");
    // Day and month names were not set on this culture, so they keep their English defaults.
    EXPECT_EQ(t.ToString("dddd d MMMM yy, h tt"), "Monday 7 December 26, 9 AM");
}

} // namespace
} // namespace engine
