/*
 * Turns calendar fields, clock readings and text into one count of 100 ns ticks since 0001-01-01,
 * and back again. Day arithmetic runs through a pair of inverse civil-date functions counting from
 * 1970, so DaysTo1970 is added or subtracted wherever ticks and dates meet. Arithmetic ends in a
 * clamp to years 1 to 9999, which keeps ticks non-negative and lets plain division and remainder
 * extract the fields. Writing walks a pattern letter by letter, while parsing moves a cursor over
 * the text and gives up at the first mismatch. The one shared state is an atomic test clock that
 * overrides the system clock.
 */
#include "engine/core/DateTime.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
constexpr std::int64_t DaysTo1970 = 719'162;                 // from 0001-01-01
constexpr std::int64_t UnixEpochTicks = DaysTo1970 * TimeSpan::TicksPerDay;
// Valid ticks start at 0, so -1 cannot be mistaken for a test time.
constexpr std::int64_t NoClock = -1;

std::atomic<std::int64_t> testClock{NoClock};

struct Civil {
    int year, month, day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls last, where it shifts no later month.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year from 0; the 153/5 factor reproduces the 31-30-31-30-31 month
    // lengths. 2024-03-01 gives doy 0, then doe 24 * 365 + 6 = 8766, and in the end 5 * 146097 +
    // 8766 - 719468 = 19783.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil: 19783 becomes 739251 after the shift, which is era 5 and day 8766 in
// it, so year 24 of the era, day 0, hence 2024-03-01.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far before dividing by 365; the last term keeps the final
    // day of the 400-year era in year 399 instead of 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table unchecked.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
}

std::int64_t TicksOf(double value, std::int64_t unit) {
    double t = std::round(value * static_cast<double>(unit));
    if (std::isnan(t)) return 0;
    if (t >= 9.2e18) return INT64_MAX;
    if (t <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(t);
}

std::int64_t SystemUtcTicks() {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    auto since = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return UnixEpochTicks + since.count();
}

// The width counts digits without the minus sign, and a longer number is kept whole: 7 at width 2
// gives "07", 2026 at width 2 stays "2026".
std::string Padded(int value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

int RunLength(std::string_view format, size_t i) {
    size_t j = i;
    while (j < format.size() && format[j] == format[i])
        ++j;
    return static_cast<int>(j - i);
}

// Each pass handles one token, a run of the same letter or a literal, and sets n to the characters
// it used. Letters with no case here are copied as they stand.
std::string FormatCustom(const DateTime& t, std::string_view format, const CultureInfo& c) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        int n = RunLength(format, i);
        switch (ch) {
        case 'd':
            if (n <= 2)
                out += Padded(t.Day(), n);
            else
                out += (n == 3 ? c.abbreviatedDayNames : c.dayNames)[static_cast<size_t>(t.DayOfWeek())];
            break;
        case 'M':
            if (n <= 2)
                out += Padded(t.Month(), n);
            else
                out += (n == 3 ? c.abbreviatedMonthNames : c.monthNames)[static_cast<size_t>(t.Month() - 1)];
            break;
        case 'y':
            // One or two letters give the year within its century: 2005 is "5" with y and "05"
            // with yy. Longer runs pad the full year.
            if (n <= 2)
                out += Padded(t.Year() % 100, n);
            else
                out += Padded(t.Year(), n);
            break;
        case 'h':
            // Hours 0 and 12 both show as 12. The width stops at 2, yet n still skips the whole
            // run, so "hhh" prints like "hh".
            out += Padded(t.Hour() % 12 == 0 ? 12 : t.Hour() % 12, std::min(n, 2));
            break;
        case 'H':
            out += Padded(t.Hour(), std::min(n, 2));
            break;
        case 'm':
            out += Padded(t.Minute(), std::min(n, 2));
            break;
        case 's':
            out += Padded(t.Second(), std::min(n, 2));
            break;
        case 'f':
        case 'F': {
            int digits = std::min(n, 7);
            // The fraction is cut, not rounded, from its seven padded digits: .1299999 with "ff"
            // gives "12". Rounding could carry into seconds that are already written.
            std::string fraction =
                Padded(static_cast<int>(t.Ticks() % TimeSpan::TicksPerSecond), 7).substr(0, digits);
            // F drops trailing zeros. When all digits are zero the search returns npos, and npos +
            // 1 wraps to 0, so the whole fraction goes.
            if (ch == 'F') fraction.erase(fraction.find_last_not_of('0') + 1);
            out += fraction;
            break;
        }
        case 't': {
            const std::string& designator = t.Hour() < 12 ? c.amDesignator : c.pmDesignator;
            out += n == 1 ? designator.substr(0, 1) : designator;
            break;
        }
        case '/':
            out += c.dateSeparator;
            // Separators count one at a time, so a doubled one is written twice instead of being
            // taken as a run.
            n = 1;
            break;
        case ':':
            out += c.timeSeparator;
            n = 1;
            break;
        case '\'':
        case '"': {
            size_t close = format.find(ch, i + 1);
            // A quote without a partner runs to the end of the format, and the min below then
            // keeps n from stepping past it.
            if (close == std::string_view::npos) close = format.size();
            out.append(format.substr(i + 1, close - i - 1));
            n = static_cast<int>(std::min(close + 1, format.size()) - i);
            break;
        }
        case '\\':
            if (i + 1 < format.size()) out.push_back(format[i + 1]);
            // After a backslash at the very end, i lands one past the size; the loop's < test
            // still stops there.
            n = 2;
            break;
        default:
            out.push_back(ch);
            n = 1;
            break;
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

// A cursor over the text being parsed. Failed Accept calls leave the position unchanged, so
// alternatives can be tried one after another.
class Reader {
public:
    explicit Reader(std::string_view text) : s(text) {}

    bool AtEnd() const { return i >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[i]; }

    bool SkipSpace() {
        size_t start = i;
        while (!AtEnd() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
            ++i;
        return i > start;
    }

    // Up to maxDigits decimal digits; false when there is none.
    bool Number(int maxDigits, int& value, int& digits) {
        // Callers ask for at most 7 digits, so the value stays below 10,000,000 and cannot
        // overflow int. Further digits remain unread for the next step to reject.
        value = 0;
        digits = 0;
        while (!AtEnd() && digits < maxDigits && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i] - '0');
            ++digits;
            ++i;
        }
        return digits > 0;
    }

    bool Accept(std::string_view token, bool ignoreCase = false) {
        // An empty token is refused, since matching it would succeed without reading anything. The
        // subtraction cannot wrap because i stays within the text.
        if (token.empty() || s.size() - i < token.size()) return false;
        for (size_t k = 0; k < token.size(); ++k) {
            char a = s[i + k], b = token[k];
            if (ignoreCase) {
                // Folds ASCII letters alone; other bytes must match exactly.
                if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
                if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
            }
            if (a != b) return false;
        }
        i += token.size();
        return true;
    }

    bool AcceptAny(std::initializer_list<std::string_view> tokens) {
        for (auto token : tokens)
            if (Accept(token)) return true;
        return false;
    }

private:
    std::string_view s;
    size_t i = 0;
};

// Where day, month and year stand in the culture's short date: 'M', 'd', 'y' in order.
std::string DateOrder(const CultureInfo& c) {
    std::string order;
    // Keeps the first appearance of each letter, so "dd/MM/yyyy" gives "dMy". A pattern lacking
    // one of the three falls back to month, day, year.
    for (char ch : c.shortDatePattern)
        if ((ch == 'd' || ch == 'M' || ch == 'y') && order.find(ch) == std::string::npos) order.push_back(ch);
    return order.size() == 3 ? order : "Mdy";
}

std::optional<DateTime> ParseText(std::string_view text, const CultureInfo& c) {
    Reader r(text);
    r.SkipSpace();
    int n[3], digits[3];
    for (int k = 0; k < 3; ++k) {
        if (k > 0 && !r.AcceptAny({c.dateSeparator, "/", "-", "."})) return std::nullopt;
        if (!r.Number(4, n[k], digits[k])) return std::nullopt;
    }
    int year = 0, month = 0, day = 0, yearDigits = 0;
    // Four leading digits can only be a year, so "2026-12-27" reads as year, month, day whatever
    // the culture's order.
    if (digits[0] == 4) {
        year = n[0], month = n[1], day = n[2], yearDigits = 4;
    } else {
        std::string order = DateOrder(c);
        for (int k = 0; k < 3; ++k) {
            if (order[static_cast<size_t>(k)] == 'y')
                year = n[k], yearDigits = digits[k];
            else if (order[static_cast<size_t>(k)] == 'M')
                month = n[k];
            else
                day = n[k];
        }
    }
    // 29 becomes 2029 and 30 becomes 1930. Three-digit years are taken literally.
    if (yearDigits <= 2) year += year < 30 ? 2000 : 1900;

    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    bool spaced = r.SkipSpace();
    if (!r.AtEnd()) {
        // White space or a "T" must stand between date and time, not both. A date followed by
        // nothing but spaces skips this block and means midnight.
        if (!spaced && !r.Accept("T")) return std::nullopt;
        int d = 0;
        if (!r.Number(2, hour, d)) return std::nullopt;
        if (!r.AcceptAny({c.timeSeparator, ":"}) || !r.Number(2, minute, d)) return std::nullopt;
        if (r.AcceptAny({c.timeSeparator, ":"})) {
            if (!r.Number(2, second, d)) return std::nullopt;
            if (r.AcceptAny({".", c.decimalSeparator})) {
                int value = 0;
                if (!r.Number(7, value, d)) return std::nullopt;
                fraction = value;
                // Scales to ticks by the digits read: ".5" has d = 1, so six steps turn 5 into
                // 5,000,000 ticks, half a second.
                for (; d < 7; ++d)
                    fraction *= 10;
            }
        }
        r.SkipSpace();
        int designator = 0; // 1 AM, 2 PM
        if (r.Accept(c.amDesignator, true) || r.Accept("AM", true))
            designator = 1;
        else if (r.Accept(c.pmDesignator, true) || r.Accept("PM", true))
            designator = 2;
        if (designator != 0) {
            if (hour > 12) return std::nullopt;
            // 12 is hour zero of its half day, so 12 AM becomes 0 and 12 PM becomes 0 + 12 = 12,
            // while 3 PM becomes 15.
            if (hour == 12) hour = 0;
            if (designator == 2) hour += 12;
        }
        r.SkipSpace();
        if (!r.AtEnd()) return std::nullopt;
    }
    // Must come before the constructor, which asserts valid fields. This is also where dates such
    // as February 30 fail.
    if (!DateTime::IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return {TicksOf(value, TicksPerMillisecond)};
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return {TicksOf(value, TicksPerSecond)};
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return {TicksOf(value, TicksPerMinute)};
}
TimeSpan TimeSpan::FromHours(double value) {
    return {TicksOf(value, TicksPerHour)};
}
TimeSpan TimeSpan::FromDays(double value) {
    return {TicksOf(value, TicksPerDay)};
}

// The fields are checked by the assertion alone, so input from outside needs IsValid first, as
// ParseText does.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    assert(IsValid(year, month, day, hour, minute, second, millisecond));
    ticks = (DaysFromCivil(year, month, day) + DaysTo1970) * TimeSpan::TicksPerDay +
            hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t value) {
    return DateTime(Clamp(value));
}

// The month test must stand before DaysInMonth, because short-circuiting is what keeps the table
// index in range.
bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

DateTime DateTime::MaxValue() {
    return DateTime(MaxTicks);
}

DateTime DateTime::UtcNow() {
    // Loaded once, so the test and the value returned agree even if another thread changes the
    // clock in between.
    std::int64_t clock = testClock.load();
    return DateTime(clock != NoClock ? clock : SystemUtcTicks());
}

DateTime DateTime::Now() {
    std::int64_t clock = testClock.load();
    if (clock != NoClock) return DateTime(clock);
    std::int64_t utc = SystemUtcTicks();
    std::time_t seconds = static_cast<std::time_t>((utc - UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the local offset in seconds east of UTC at that moment, daylight saving
    // included; adding it to utc keeps the sub-second ticks that time_t lost.
    return FromTicks(utc + static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

void DateTime::SetClockForTests(std::optional<DateTime> now) {
    testClock.store(now ? now->ticks : NoClock);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Checked before multiplying, so the product and the added epoch fit in 64 bits; FromTicks
    // then clamps what still lies outside the calendar.
    constexpr std::int64_t limit = MaxTicks / TimeSpan::TicksPerSecond;
    if (seconds > limit) return MaxValue();
    if (seconds < -limit) return MinValue();
    return FromTicks(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
}

std::int64_t DateTime::ToUnixSeconds() const {
    return (ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

int DateTime::Year() const {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - DaysTo1970).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - DaysTo1970).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - DaysTo1970).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000);
}

int DateTime::DayOfYear() const {
    int year = Year();
    // Both terms count days from 1970, so January 1 gives a difference of 0 and the result 1.
    return static_cast<int>(ticks / TimeSpan::TicksPerDay - DaysTo1970 - DaysFromCivil(year, 1, 1)) + 1;
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Day 0 gives 1, Monday, matching the Sunday-first name tables that FormatCustom indexes with
    // this.
    return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks - ticks % TimeSpan::TicksPerDay);
}

TimeSpan DateTime::TimeOfDay() const {
    return {ticks % TimeSpan::TicksPerDay};
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    std::int64_t sum = 0;
    // Catches 64-bit overflow, which saturated TicksOf results can cause; sums that fit but leave
    // the calendar are clamped by FromTicks.
    if (__builtin_add_overflow(ticks, value, &sum)) return value > 0 ? MaxValue() : MinValue();
    return FromTicks(sum);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(TicksOf(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(TicksOf(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(TicksOf(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(TicksOf(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(TicksOf(value, TimeSpan::TicksPerDay));
}

std::string DateTime::ToString() const {
    return ToString(Culture::Current());
}

std::string DateTime::ToString(const CultureInfo& culture) const {
    return ToString("G", culture);
}

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
    // One-letter formats missing from the switch fall through to the custom form, so "M" gives the
    // bare month number, while "d" is the short date and not the day.
    if (format.size() == 1) {
        switch (format[0]) {
        case 'd':
            return FormatCustom(*this, culture.shortDatePattern, culture);
        case 'T':
            return FormatCustom(*this, culture.longTimePattern, culture);
        case 'G':
            return FormatCustom(*this, culture.shortDatePattern + " " + culture.longTimePattern, culture);
        case 's':
            // The separators are quoted so that the culture's own cannot replace them, which keeps
            // the text sortable.
            return FormatCustom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", culture);
        default:
            break;
        }
    }
    return FormatCustom(*this, format, culture);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, const CultureInfo& culture) {
    return ParseText(text, culture);
}

bool DateTime::TryParse(std::string_view text, DateTime& result, const CultureInfo& culture) {
    auto parsed = ParseText(text, culture);
    // On failure the caller's value is left as it was.
    if (parsed) result = *parsed;
    return parsed.has_value();
}

} // namespace engine
