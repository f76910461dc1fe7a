#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// How numbers and dates read in one language and region. The defaults are the game's culture:
// "." decimals, "," groups of three, English names, dates as "M/d/yyyy h:mm:ss tt".
struct CultureInfo {
    std::string name = "en-US";
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    int groupSize = 3;
    std::string negativeSign = "-";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    // Patterns use the DateTime::ToString(format) letters; "/" and ":" stand for the separators above.
    // The order of d, M and y in shortDatePattern is also the order DateTime::Parse reads numbers in.
    std::string shortDatePattern = "M/d/yyyy";
    std::string longTimePattern = "h:mm:ss tt";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::array<std::string, 12> monthNames = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
    std::array<std::string, 12> abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Sunday first.
    std::array<std::string, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> abbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
};

// The current culture, which every text form without a named culture follows. Main thread only:
// the reference Current() gives stays valid until the next SetCurrent or Reset.
class Culture {
public:
    static const CultureInfo& Current();
    static void SetCurrent(CultureInfo culture);
    // Back to the default culture.
    static void Reset();
    // Name "", numbers as the default culture, dates as "MM/dd/yyyy HH:mm:ss".
    static const CultureInfo& Invariant();

    // Unicode's full case mappings (CaseMapping); bytes that are not UTF-8 pass through.
    static std::string ToUpperInvariant(std::string_view text);
    static std::string ToLowerInvariant(std::string_view text);
    // Each word's first letter in title case, its other letters in lower case; words in capitals stay.
    static std::string ToTitleCaseInvariant(std::string_view text);
};

// Number texts.
//
// Number(value, format):
//   "N<d>" / "n<d>": grouped, d decimals (no digit: 2), e.g. N0 1234.5 -> "1,235".
//   "F<d>" / "f<d>": fixed point, d decimals (no digit: 2), no groups, e.g. F1 2.25 -> "2.3".
//   custom: an optional literal prefix, a run of "0", "#", ".", "," and an optional literal suffix
//     ('quoted' or \escaped characters are literal). "0" is a required digit, "#" an optional one, a ","
//     between digits turns on groups, commas right before the "." (or the end) divide by 1000 each.
//     "#" gives an empty text for 0; "0.0", "#.##", "#,##0" behave as usual.
//   Rounding is half away from zero, applied to the value's shortest round-trip digits (so 1.005
//   with F2 gives "1.01", as written). A value that rounds to zero has no minus sign.
//   Any other format (G, R, E, P, sections, "%", exponents, empty) gives the shortest round-trip text.
//   Digits beyond the shortest round-trip ones read as zeros (1e20 N0 -> "100,000,000,000,000,000,000").
//   NaN and infinities give the culture's symbols.
//
// Float and Double: the shortest text that reads back to the same value, with the culture's decimal
// separator and no groups. Exponent form when the decimal exponent is 15 or more or -5 or less, with a
// sign and at least two exponent digits: 1E+15, 1E+20, 1E-05, 1.5E-07; otherwise plain: 0.1, 1,
// 100000000000000, 0.0001. The same rule for floats (16777216 stays plain). Negative zero gives "-0".
class Format {
public:
    static std::string Number(double value, std::string_view format,
                              const CultureInfo& culture = Culture::Current());
    // Rounds the float's own shortest digits, not those of its double widening.
    static std::string Number(float value, std::string_view format,
                              const CultureInfo& culture = Culture::Current());
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string
        Number(T value, std::string_view format, const CultureInfo& culture = Culture::Current()) {
        return IntegerNumber(IsNegative(value), Magnitude(value), format, culture);
    }

    static std::string Float(float value, const CultureInfo& culture = Culture::Current());
    static std::string Double(double value, const CultureInfo& culture = Culture::Current());
    // "True" / "False".
    static std::string Bool(bool value);
    // Plain decimal digits with the culture's minus sign, no groups.
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string
        Int(T value, const CultureInfo& culture = Culture::Current()) {
        return IntegerText(IsNegative(value), Magnitude(value), culture);
    }

private:
    template <class T>
    static bool IsNegative(T value) {
        if constexpr (std::is_signed_v<T>)
            return value < 0;
        else
            return false;
    }
    template <class T>
    static std::uint64_t Magnitude(T value) {
        if constexpr (std::is_signed_v<T>) {
            // Negating in unsigned arithmetic also covers the smallest value.
            return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        } else {
            return static_cast<std::uint64_t>(value);
        }
    }
    static std::string IntegerNumber(bool negative, std::uint64_t magnitude, std::string_view format,
                                     const CultureInfo& culture);
    static std::string IntegerText(bool negative, std::uint64_t magnitude, const CultureInfo& culture);
};

} // namespace engine
