/*
 * Fixes the exact text and values that the formatting, string and number extensions return,
 * through tables of cases and single checks. The tests do not depend on one another and share only
 * the engine that the fixture creates afresh for each. Much of what they pin down cannot be told
 * from the function names: the number of decimals depends on the input type, unusable input comes
 * back as text or as a fallback, and angles keep their sign at the ends of the range. Changing an
 * expected value here means changing what callers get.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/runtime/Engine.h"
#include "template/foundation/extensions/DoubleExtensions.h"
#include "template/foundation/extensions/ExtensionHelpers.h"
#include "template/foundation/extensions/FloatExtensions.h"
#include "template/foundation/extensions/IntegerExtensions.h"
#include "template/foundation/extensions/StringExtensions.h"
#include "template/foundation/extensions/TimeSpanExtensions.h"

using engine::TimeSpan;
using namespace templ;

namespace {

// The default culture: "." decimals, "," groups.
class Formatting : public ::testing::Test {
protected:
    engine::Engine engine;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST_F(Formatting, SuffixTableHas681EntriesInOrder) {
    // Five single letters come first, then the two-letter pairs with 26 to each first letter, so
    // the size is 5 + 26 * 26 = 681. Index 5 + 26 * 3 + 18 is the fourth first letter, "d", with
    // the nineteenth second letter, "s".
    const auto& t = ExtensionHelpers::CURRENCY_ABBREVATIONS();
    ASSERT_EQ(t.size(), 681u);
    EXPECT_EQ(t[0], "k");
    EXPECT_EQ(t[4], "q");
    EXPECT_EQ(t[5], "aa");
    EXPECT_EQ(t[6], "ab");
    EXPECT_EQ(t[5 + 26], "ba");
    EXPECT_EQ(t[5 + 26 * 3 + 18], "ds");
    EXPECT_EQ(t[680], "zz");
}

TEST_F(Formatting, DoubleAbbreviation) {
    struct Case {
        double value;
        const char* text;
    };
    // The suffix follows the power of 1000 and is chosen before rounding: 999.6 is below 1000 and
    // shows as 1,000 without a suffix, and 999999 stays with "k". A value of 1000 to the power n
    // uses table index n - 1, so 1e18, with n = 6, takes index 5, "aa". Negative values are
    // grouped but not abbreviated.
    const std::vector<Case> cases = {
        {999, "999"},
        {999.6, "1,000"},
        {1000, "1.00k"},
        {1500, "1.50k"},
        {12345, "12.3k"},
        {123456, "123k"},
        {999500, "999k"},
        {999999, "1000k"},
        {1e6, "1.00m"},
        {1e15, "1.00q"},
        {1e18, "1.00aa"},
        {1e21, "1.00ab"},
        {1e100, "10.0bb"},
        {std::numeric_limits<double>::max(), "179ds"},
        {-5000, "-5,000"},
        {0, "0"},
        // No power of 1000: the culture's symbols.
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleExtensions::AbbrivateNum(c.value), c.text) << c.value;
}

TEST_F(Formatting, UnsignedAndIntAbbreviation) {
    EXPECT_EQ(IntegerExtensions::AbbrivateNum(std::uint64_t{999}), "999");
    EXPECT_EQ(IntegerExtensions::AbbrivateNum(std::uint64_t{1234567}), "1.23m");
    // The largest 64-bit value is about 18.4 times 1e18, so the unsigned form reaches the
    // two-letter suffixes.
    EXPECT_EQ(IntegerExtensions::AbbrivateNum(std::numeric_limits<std::uint64_t>::max()), "18.4aa");

    struct Case {
        int value;
        const char* text;
    };
    // The int form keeps two decimals at every size, where the double form gives 12.3k for 12345.
    // Negative values are neither abbreviated nor grouped.
    for (const Case& c : {Case{12345, "12.35k"}, Case{123456, "123.46k"}, Case{999999, "1000.00k"},
                          Case{std::numeric_limits<int>::max(), "2.15b"}, Case{-5000, "-5000"},
                          Case{999, "999"}, Case{1000, "1.00k"}})
        EXPECT_EQ(IntegerExtensions::AbbrivateNum(c.value), c.text) << c.value;

    // The float form rounds down to an int first.
    EXPECT_EQ(FloatExtensions::AbbrivateNum(12345.9f), "12.35k");
    // Rounding down goes towards negative infinity, so -0.5 becomes -1 and not 0.
    EXPECT_EQ(FloatExtensions::AbbrivateNum(-0.5f), "-1");
    // 1e30 does not fit an int and ends at the largest one, 2147483647, which shows as 2.15b.
    EXPECT_EQ(FloatExtensions::AbbrivateNum(1e30f), "2.15b");
    EXPECT_EQ(FloatExtensions::AbbrivateNum(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST_F(Formatting, OrderWords) {
    struct Case {
        int index;
        const char* text;
    };
    // 11, 12 and 13 take "th" in spite of their last digit, and so does 111, while 21 and 101 go
    // by the last digit. Zero and the negative numbers here get "th" too, even -1.
    for (const Case& c :
         {Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, "4th"}, Case{11, "11th"}, Case{12, "12th"},
          Case{13, "13th"}, Case{19, "19th"}, Case{21, "21st"}, Case{22, "22nd"}, Case{101, "101st"},
          Case{111, "111th"}, Case{0, "0th"}, Case{-1, "-1th"}, Case{-11, "-11th"}})
        EXPECT_EQ(IntegerExtensions::GetOrderText(c.index), c.text) << c.index;
}

TEST_F(Formatting, TimeSpans) {
    using TS = TimeSpanExtensions;
    struct Case {
        TimeSpan span;
        const char* single;
    };
    // The largest unit that is not zero is shown, cut down to a whole number: 90 minutes is "1
    // hour" and 2.5 days is "2 days".
    const std::vector<Case> singles = {
        {TimeSpan::FromDays(1.04), "1 day"},     {TimeSpan::FromDays(1.5), "1 days"},
        {TimeSpan::FromDays(2.5), "2 days"},     {TimeSpan::FromHours(1), "1 hour"},
        {TimeSpan::FromMinutes(90), "1 hour"},   {TimeSpan::FromHours(5), "5 hours"},
        {TimeSpan::FromMinutes(1), "1 minute"},  {TimeSpan::FromMinutes(3), "3 minutes"},
        {TimeSpan::FromSeconds(1), "1 seconds"}, {TimeSpan{}, "0 seconds"},
    };
    for (const Case& c : singles)
        EXPECT_EQ(TS::TimeFormatSingleElement(c.span), c.single) << c.single;

    const TimeSpan dayAndFive = TimeSpan::FromDays(1) + TimeSpan::FromHours(5);
    // The two largest units are joined by a space, and passing true shortens their names to one
    // letter.
    EXPECT_EQ(TS::TimeFormat(dayAndFive), "1d 5hr");
    EXPECT_EQ(TS::TimeFormat(dayAndFive, true), "1d 5h");
    EXPECT_EQ(TS::TimeFormat(TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3)), "2hr 3min");
    EXPECT_EQ(TS::TimeFormat(TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(7)), "3min 7sec");
    EXPECT_EQ(TS::TimeFormat(TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(7), true), "3m 7s");
    EXPECT_EQ(TS::TimeFormat(TimeSpan::FromSeconds(45)), "45sec");

    EXPECT_EQ(TS::ShortTimeFormatColon(TimeSpan::FromSeconds(90)), "1.5:30");
    EXPECT_EQ(TS::ShortTimeFormatColon(TimeSpan::FromMinutes(2)), "2:0");

    // Smaller units are dropped rather than rounded in, so the three hours vanish. A zero span has
    // no unit to name and gives a bare 0.
    EXPECT_EQ(TS::TimeFormatSingleElementShort(TimeSpan::FromDays(2) + TimeSpan::FromHours(3)), "2d");
    EXPECT_EQ(TS::TimeFormatSingleElementShort(TimeSpan::FromSeconds(59)), "59s");
    EXPECT_EQ(TS::TimeFormatSingleElementShort(TimeSpan{}), "0");
}

TEST_F(Formatting, UrlEscapingAndWhiteSpace) {
    // A space becomes %20 and not "+", and a real "+" is escaped as well, so the two stay
    // distinct. The hex digits are in lower case.
    EXPECT_EQ(StringExtensions::EscapeURL("a b/c+d"), "a%20b%2fc%2bd");
    EXPECT_EQ(StringExtensions::EscapeURL("Gold Badge #1!"), "Gold%20Badge%20%231%21");
    // Characters outside ASCII are escaped byte by byte in UTF-8, so the single accented letter
    // gives two escapes.
    EXPECT_EQ(StringExtensions::EscapeURL("caf\xc3\xa9"), "caf%c3%a9");
    EXPECT_EQ(StringExtensions::EscapeURL("safe-_.~*()"), "safe-_.~*()");
    EXPECT_EQ(StringExtensions::EscapeURL(""), "");
    // Tab, line break, no-break space, em space, ideographic space.
    EXPECT_EQ(StringExtensions::RemoveAllWhiteSpaces(" Red\tHat\n \xc2\xa0X\xe2\x80\x83Y\xe3\x80\x80Z "),
              "RedHatXYZ");
    EXPECT_EQ(StringExtensions::RemoveAllWhiteSpaces("caf\xc3\xa9"), "caf\xc3\xa9");
}

TEST_F(Formatting, TextHelpers) {
    EXPECT_EQ(StringExtensions::RemoveFirstInstanceOfString("a-b-c", "-"), "ab-c");
    EXPECT_EQ(StringExtensions::RemoveFirstInstanceOfString("abc", "x"), "abc");
    EXPECT_EQ(StringExtensions::Truncate("hello", 3), "hel");
    EXPECT_EQ(StringExtensions::Truncate("hi", 3), "hi");
    EXPECT_EQ(StringExtensions::Truncate("hello", -2), "");
    // The length counts characters, not bytes: the two that are kept take up three bytes.
    EXPECT_EQ(StringExtensions::Truncate("\xc3\xa9t\xc3\xa9", 2), "\xc3\xa9t"); // never splits a character
    // A word written wholly in capitals is left as it is, while one of mixed case, such as "fOX",
    // is lowered after its first letter.
    EXPECT_EQ(StringExtensions::ToTitleCase("the QUICK brown fOX"), "The QUICK Brown Fox");
    EXPECT_EQ(StringExtensions::ToTitleCase("élan vital"), "Élan Vital");
    EXPECT_EQ(StringExtensions::ToTitleCase("1st place"), "1St Place");
    const engine::DateTime fallback = engine::DateTime::FromUnixSeconds(0);
    // Empty text and text that is no date both give the fallback. The fallback lies in 1970, so
    // the year 2026 below proves that the date was really parsed.
    EXPECT_EQ(StringExtensions::StringToDateTime("", fallback), fallback);
    EXPECT_EQ(StringExtensions::StringToDateTime("not a date", fallback), fallback);
    EXPECT_EQ(StringExtensions::StringToDateTime("12/27/2026 11:24:54 AM", fallback).Year(), 2026);
    // Halves go up here; rounding to even would give 2. The text has no group separators, unlike
    // the abbreviation of a double.
    EXPECT_EQ(DoubleExtensions::ToIntString(2.5), "3");
    EXPECT_EQ(DoubleExtensions::ToIntString(0.2), "0");
    EXPECT_EQ(DoubleExtensions::ToIntString(1234567.0), "1234567");
}

TEST_F(Formatting, NumberHelpers) {
    // The bytes run red, green, blue, alpha from the highest down, so 0xFF000080 is full red with
    // an alpha of 0x80, which is 128 of 255.
    const engine::Color c = IntegerExtensions::ToColor(std::uint32_t{0xFF000080});
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 128.0f / 255.0f);
    // The same bits are a negative number as a signed int and must still give the same colour.
    EXPECT_EQ(IntegerExtensions::ToColor(static_cast<std::int32_t>(0xFF000080u)), c);

    // The float form accepts its bounds in either order, whereas the int form finds nothing
    // between 10 and 0. The last argument makes the bounds themselves count: without it 10 is not
    // between 0 and 10.
    EXPECT_TRUE(FloatExtensions::Between(5.0f, 10.0f, 0.0f, true));
    EXPECT_FALSE(IntegerExtensions::Between(5, 10, 0, true));
    EXPECT_FALSE(FloatExtensions::Between(10.0f, 0.0f, 10.0f));
    EXPECT_TRUE(IntegerExtensions::Between(10, 0, 10, true));

    EXPECT_EQ(IntegerExtensions::Pow(3, 4), 81);
    EXPECT_EQ(IntegerExtensions::Pow(3, 0), 1);
    EXPECT_EQ(IntegerExtensions::Pow(2, 32), 0); // wraps round, defined
    EXPECT_EQ(DoubleExtensions::Pow(2.0, -1), 1.0);
    EXPECT_EQ(DoubleExtensions::Clamp(5, 0, 3), 3);
    // The first argument is the fraction and is held to at most 1, so 2 gives the end value 20 and
    // not 30.
    EXPECT_EQ(FloatExtensions::Lerp(2.0f, 10.0, 20.0), 20.0);
    EXPECT_EQ(IntegerExtensions::AddRange({1, 2}, {3}), (std::vector<int>{1, 2, 3}));

    // From 350 to 10 the shorter way is 20 degrees forward across zero, which counts as clockwise;
    // the other way round it is 20 back.
    EXPECT_TRUE(FloatExtensions::IsClockwise(350.0f, 10.0f));
    EXPECT_FALSE(FloatExtensions::IsClockwise(10.0f, 350.0f));
    EXPECT_EQ(FloatExtensions::ToAngle180(270.0f), -90.0f);
    EXPECT_EQ(FloatExtensions::ToAngle360(-90.0f), 270.0f);
    EXPECT_EQ(FloatExtensions::ToAngle360(720.0f), 360.0f);
    // Whole turns taken off at once from far away end where turn-by-turn stepping would.
    struct Turns {
        float angle;
        float to180;
        float to360;
    };
    // The sign decides at the ends of the range. 3960 is 11 whole turns and gives 360, while -3960
    // gives 0. 3780 is ten and a half turns: it stays at 180, and -3780 gives -180 in one form and
    // 180 in the other.
    for (const Turns& c : {Turns{3960.0f, 0.0f, 360.0f}, Turns{-3960.0f, 0.0f, 0.0f},
                           Turns{3780.0f, 180.0f, 180.0f}, Turns{-3780.0f, -180.0f, 180.0f},
                           Turns{3700.0f, 100.0f, 100.0f}, Turns{-3700.0f, -100.0f, 260.0f}}) {
        EXPECT_EQ(FloatExtensions::ToAngle180(c.angle), c.to180) << c.angle;
        EXPECT_EQ(FloatExtensions::ToAngle360(c.angle), c.to360) << c.angle;
        // std::fmod gives negative zero for a negative multiple of 360 such as -3960. EXPECT_EQ
        // treats that as equal to 0, so the sign is checked separately.
        EXPECT_FALSE(std::signbit(FloatExtensions::ToAngle360(c.angle))) << c.angle;
    }
    // Whole turns leave a difference of 0, which is not clockwise. 3780 comes down to exactly 180
    // and counts as clockwise, -3780 to -180 and does not.
    EXPECT_FALSE(FloatExtensions::IsClockwise(0.0f, 3960.0f));
    EXPECT_TRUE(FloatExtensions::IsClockwise(0.0f, 3780.0f));
    EXPECT_FALSE(FloatExtensions::IsClockwise(0.0f, -3780.0f));
    // Values with no whole turns to take off come back, rather than looping for ever.
    EXPECT_EQ(FloatExtensions::ToAngle360(-std::numeric_limits<float>::infinity()),
              -std::numeric_limits<float>::infinity());
    // Neighbouring floats near 1e20 lie far more than a turn apart, so taking 360 off again and
    // again would never change the value; the remainder has to be found in one step.
    EXPECT_NEAR(FloatExtensions::ToAngle180(1e20f), FloatExtensions::ToAngle180(std::fmod(1e20f, 360.0f)),
                1e-3f);
}

TEST_F(Formatting, CurrencySymbolsComeFromTheFirstCultureOfTheirRegion) {
    struct Case {
        std::string code;
        std::string symbol;
    };
    // Codes are matched without regard to case, so "usd" finds its symbol, yet an unknown code
    // keeps the case it was given in. The yen symbol expected here is the full-width form, U+FFE5.
    const std::vector<Case> cases = {
        {"USD", "$"},
        {"usd", "$"},
        {"EUR", "\xe2\x82\xac"},
        {"GBP", "\xc2\xa3"},
        {"JPY", "\xef\xbf\xa5"},
        {"INR", "\xe2\x82\xb9"},
        {"RUB", "\xe2\x82\xbd"},
        // No culture's region has these: the code comes back as given.
        {"XYZ", "XYZ"},
        {"xyz", "xyz"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::ToCurrencySymbol(c.code), c.symbol) << c.code;
}

TEST_F(Formatting, FormatJsonIsNotSupported) {
    // Only empty text is let through; a single space is not empty and is refused like real JSON.
    EXPECT_EQ(StringExtensions::FormatJson(""), "");
    EXPECT_THROW(StringExtensions::FormatJson("{\"a\":1}"), std::logic_error);
    EXPECT_THROW(StringExtensions::FormatJson(" ", "\t"), std::logic_error);
}
