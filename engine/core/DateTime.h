#pragma once

#include "engine/core/Culture.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in ticks of 100 ns.
struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    // Rounded to the nearest tick.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    // Components, each with the span's sign: 1 day 5 hours has Days() 1 and Hours() 5.
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

// A calendar date and time: ticks of 100 ns since 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar, up to 9999-12-31 23:59:59.9999999. It carries no time zone: UtcNow() and Now() differ
// only by the device's offset. Arithmetic that would leave the range stops at its ends.
class DateTime {
public:
    constexpr DateTime() = default;
    // The fields must form a valid date and time (see IsValid).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static DateTime FromTicks(std::int64_t ticks);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
    static DateTime MinValue() { return {}; }
    static DateTime MaxValue();

    // The device clock, or the test clock when one is set. While a test clock is set, Now() and
    // UtcNow() both give it (the test device sits at UTC). Safe to call from any thread.
    static DateTime Now();
    static DateTime UtcNow();
    static void SetClockForTests(std::optional<DateTime> now);

    // Seconds since 1970-01-01 00:00:00.
    static DateTime FromUnixSeconds(std::int64_t seconds);
    // Truncated toward zero.
    std::int64_t ToUnixSeconds() const;

    std::int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const; // 1 to 366
    int DayOfWeek() const; // 0 = Sunday
    DateTime Date() const; // midnight of the same day
    TimeSpan TimeOfDay() const;

    // Rounded to the nearest tick.
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.ticks); }
    TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }
    auto operator<=>(const DateTime&) const = default;

    // The culture's general form: short date, a space, long time ("12/27/2026 11:24:54 AM").
    std::string ToString() const;
    std::string ToString(const CultureInfo& culture) const;
    // Custom letters: d dd (day) ddd dddd (day name), M MM (month) MMM MMMM (month name), y yy yyyy,
    // h hh (12-hour) H HH (24-hour), m mm, s ss, f..fffffff (fraction), t tt (AM/PM), "/" and ":" (the
    // culture's separators), 'quoted' and \escaped literals. A single letter is a standard form:
    // "d" short date, "T" long time, "G" general, "s" sortable (yyyy-MM-ddTHH:mm:ss).
    std::string ToString(std::string_view format, const CultureInfo& culture = Culture::Current()) const;

    // Reads what ToString writes, leniently: month, day and year in the culture's order (or
    // yyyy-MM-dd), separated by the culture's date separator, "/", "-" or "."; optionally a space or
    // "T" and a time H:mm[:ss[.fffffff]] with an optional AM/PM designator (the culture's or English,
    // any case). Two-digit years read as 1930 to 2029. Surrounding white space is allowed; anything
    // else fails.
    static std::optional<DateTime> Parse(std::string_view text,
                                         const CultureInfo& culture = Culture::Current());
    static bool TryParse(std::string_view text, DateTime& result,
                         const CultureInfo& culture = Culture::Current());

private:
    explicit constexpr DateTime(std::int64_t value) : ticks(value) {}

    std::int64_t ticks = 0;
};

} // namespace engine
