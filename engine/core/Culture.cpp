/*
 * Formats numbers as text under a culture and holds the current culture for the process. A number
 * becomes a Decimal (digits plus the place of the point), the format is parsed as a standard or a
 * custom one, and the Decimal is rounded before its integer and fraction digits are cut out and
 * joined with the culture's separators. NaN and infinities are answered before that, since a
 * Decimal cannot hold them. A format that is not supported falls back to the shortest text, or to
 * plain digits for integers. The case functions only pass on to CaseMapping.
 */
#include "engine/core/Culture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/CaseMapping.h"

namespace engine {

namespace {

// Created on first use, so static initialisers elsewhere can format numbers whatever order they
// run in.
std::unique_ptr<CultureInfo>& CurrentSlot() {
    static std::unique_ptr<CultureInfo> current = std::make_unique<CultureInfo>();
    return current;
}

// A non-negative decimal: 0.digits x 10^point. No leading or trailing zeros; zero has no digits.
struct Decimal {
    // Kept apart from the digits, so it can be set on a zero, as from -0.0 or after rounding. Sign
    // drops it there, while Shortest writes it.
    bool negative = false;
    std::string digits;
    // 123.45 is digits "12345" with point 3; 0.005 is "5" with point -2.
    int point = 0;

    bool IsZero() const { return digits.empty(); }
};

// Restores the form the other helpers rely on. Dropping a leading zero moves the point, dropping a
// trailing one does not: "00120" with point 3 becomes "12" with point 1, still 1.2.
void Trim(Decimal& d) {
    size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, first);
    d.point -= static_cast<int>(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// The shortest round-trip digits of a finite value, from its scientific text "d.ddde+XX".
template <class T>
Decimal FromFloating(T value) {
    // The value must be finite, as the text of an infinity or NaN has no exponent to find. 1234.5
    // is written "1.2345e+03", giving digits "12345" and point 4. T stays float for a float, so
    // 0.1f yields the single digit 1 and not the digits of its wider double.
    Decimal d;
    d.negative = std::signbit(value);
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific).ptr;
    std::string_view s(text, static_cast<size_t>(end - text));
    size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    int exponent = 0;
    std::string_view exp = s.substr(e + 1);
    // from_chars does not accept a leading plus sign.
    if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    d.point = exponent + 1;
    Trim(d);
    return d;
}

Decimal FromInteger(bool negative, std::uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

// Half away from zero at `decimals` places after the point.
void Round(Decimal& d, int decimals) {
    // The number of digits that stay. 2.675 to 2 places has point 1, so keep is 3 and the digit
    // after them, 5, rounds it up to 2.68; the decision uses the shortest decimal digits, not the
    // binary value just below 2.675.
    long keep = static_cast<long>(d.point) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return;
    // The first dropped place lies before the first digit, so the value is under a tenth of the
    // last kept unit and becomes zero: 0.004 to 1 place.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        // Every kept digit was 9, or none was kept, so the carry makes a new leading digit. 9.99
        // to 1 place goes from "99" to "100" with point 2, which is 10; 0.5 to 0 places becomes 1.
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    Trim(d);
}

// Empty for a value below 1, leaving the caller to decide whether a "0" is shown. Digits that Trim
// removed are put back: "12" with point 4 gives "1200".
std::string IntegerDigits(const Decimal& d) {
    if (d.point <= 0) return {};
    std::string out = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(d.point)));
    out.append(static_cast<size_t>(d.point) - out.size(), '0');
    return out;
}

// Cuts without rounding, so Round has to run first. Places before the first digit and after the
// last read as 0: 0.05 to 3 places gives "050".
std::string FractionDigits(const Decimal& d, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        long index = static_cast<long>(d.point) + i;
        out.push_back(index >= 0 && index < static_cast<long>(d.digits.size())
                          ? d.digits[static_cast<size_t>(index)]
                          : '0');
    }
    return out;
}

std::string Group(const std::string& digits, const CultureInfo& culture) {
    if (culture.groupSize <= 0 || digits.size() <= static_cast<size_t>(culture.groupSize)) return digits;
    std::string out;
    size_t size = static_cast<size_t>(culture.groupSize);
    size_t head = digits.size() % size;
    // Without this, a length that is a multiple of the group size would start with a separator.
    // "123456" has head 3 and gives "123,456"; "1234567" has head 1.
    if (head == 0) head = size;
    out.append(digits, 0, head);
    for (size_t i = head; i < digits.size(); i += size) {
        out += culture.groupSeparator;
        out.append(digits, i, size);
    }
    return out;
}

// Call it after Round: -0.001 at two places is then zero and prints as "0.00" without a sign.
std::string Sign(const Decimal& d, const CultureInfo& culture) {
    return d.negative && !d.IsZero() ? culture.negativeSign : std::string();
}

// "N"/"F" with their precision; nullopt for any other standard letter or for a custom format.
struct Standard {
    char letter;
    int decimals;
};

// A letter followed only by digits counts as standard, so such a format never reaches ParseCustom.
// "N" alone means 2 decimals and "n0" means none.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return std::nullopt;
    char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    int decimals = 2;
    if (format.size() > 1) {
        decimals = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            // The cap also keeps a long run of digits from overflowing the int.
            decimals = std::min(decimals * 10 + (c - '0'), 100); // past 99: still standard, not served
        }
    }
    return Standard{static_cast<char>(letter & ~0x20), decimals};
}

// d is taken by value because rounding changes it. -1234.567 with "N2" rounds to digits "123457",
// point 4, and gives "-1,234.57" with "," and "." as separators.
std::string FormatStandard(Decimal d, Standard standard, const CultureInfo& culture) {
    Round(d, standard.decimals);
    std::string whole = IntegerDigits(d);
    if (whole.empty()) whole = "0";
    if (standard.letter == 'N') whole = Group(whole, culture);
    std::string out = Sign(d, culture) + whole;
    if (standard.decimals > 0) out += culture.decimalSeparator + FractionDigits(d, standard.decimals);
    return out;
}

struct Custom {
    std::string prefix, suffix;
    // Integer digits are padded with zeros up to this count. At 0 a value below 1 shows no integer
    // digit, so "#.#" prints 0.5 as ".5".
    int minInteger = 0;
    // The fraction is cut out at maxFraction places, then loses trailing zeros down to
    // minFraction.
    int minFraction = 0;
    int maxFraction = 0;
    int scale = 0; // powers of 1000 to divide by
    bool grouped = false;
};

bool IsNumeric(char c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

// Reads one literal character (or quoted run) at i into out; false at a character that belongs to
// the numeric run or that this formatter does not support.
bool ReadLiteral(std::string_view format, size_t& i, std::string& out) {
    char c = format[i];
    if (c == '\'' || c == '"') {
        size_t close = format.find(c, i + 1);
        if (close == std::string_view::npos) return false;
        out.append(format.substr(i + 1, close - i - 1));
        i = close + 1;
        return true;
    }
    // Takes one byte. The rest of an escaped multi-byte character follows as ordinary literals, so
    // the character still comes out whole.
    if (c == '\\') {
        if (i + 1 >= format.size()) return false;
        out.push_back(format[i + 1]);
        i += 2;
        return true;
    }
    // Refusing one character refuses the whole format. A second numeric run, as in "0-0", ends up
    // here while the suffix is read.
    if (IsNumeric(c) || c == ';' || c == '%') return false;
    // An exponent ("E+0", "e-00", "E0"); a lone letter e is literal text.
    if ((c == 'E' || c == 'e') && i + 1 < format.size() &&
        (format[i + 1] == '+' || format[i + 1] == '-' || format[i + 1] == '0')) {
        return false;
    }
    // "‰" (U+2030) scales too.
    if (format.substr(i).starts_with("\u2030")) return false;
    out.push_back(c);
    ++i;
    return true;
}

// Splits the format into literal prefix, one numeric run and literal suffix. "#,##0.00 kg" gives a
// grouped number with at least 1 integer digit, exactly 2 decimals and the suffix " kg".
std::optional<Custom> ParseCustom(std::string_view format) {
    Custom custom;
    size_t i = 0;
    while (i < format.size() && !IsNumeric(format[i]))
        if (!ReadLiteral(format, i, custom.prefix)) return std::nullopt;
    size_t start = i;
    while (i < format.size() && IsNumeric(format[i]))
        ++i;
    std::string_view run = format.substr(start, i - start);
    while (i < format.size())
        if (!ReadLiteral(format, i, custom.suffix)) return std::nullopt;
    // A run of only points and commas, or an empty format, has no digit to place, so the caller
    // falls back to its default text.
    if (run.find_first_of("0#") == std::string_view::npos) return std::nullopt;

    size_t dot = run.find('.');
    std::string_view whole = run.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : run.substr(dot + 1);

    size_t lastDigit = whole.find_last_of("0#");
    if (lastDigit != std::string_view::npos) {
        // In "0,," the last digit is at 0 of 3 characters, so scale is 2 and the value is divided
        // by a million. Those commas come after the last digit and do not turn grouping on.
        custom.scale = static_cast<int>(whole.size() - 1 - lastDigit); // trailing commas
        size_t firstComma = whole.find(',');
        custom.grouped = firstComma != std::string_view::npos && firstComma < lastDigit;
        size_t firstZero = whole.find('0');
        if (firstZero != std::string_view::npos) {
            // From the first 0 onwards a # counts as a required digit too: "#0#" needs two.
            for (size_t k = firstZero; k <= lastDigit; ++k)
                if (whole[k] == '0' || whole[k] == '#') ++custom.minInteger;
        }
    } else {
        custom.scale = static_cast<int>(whole.size());
    }
    int placeholder = 0;
    for (char c : fraction) {
        if (c != '0' && c != '#') continue; // a second "." or a "," after the point means nothing
        ++placeholder;
        // The last 0 sets the minimum, whatever stands before it: "0.#0#" has minFraction 2 and
        // maxFraction 3.
        if (c == '0') custom.minFraction = placeholder;
    }
    custom.maxFraction = placeholder;
    return custom;
}

std::string FormatCustom(Decimal d, const Custom& custom, const CultureInfo& culture) {
    // Scaling comes before rounding, so 1999999 with "0,," is rounded as 1.999999 and gives "2".
    if (!d.IsZero()) d.point -= 3 * custom.scale;
    Round(d, custom.maxFraction);
    std::string whole = IntegerDigits(d);
    if (whole.size() < static_cast<size_t>(custom.minInteger))
        whole.insert(0, static_cast<size_t>(custom.minInteger) - whole.size(), '0');
    // Grouping follows the padding, so added zeros are grouped as well: 42 with "0,000" gives
    // "0,042".
    if (custom.grouped) whole = Group(whole, culture);
    std::string fraction = FractionDigits(d, custom.maxFraction);
    while (fraction.size() > static_cast<size_t>(custom.minFraction) && fraction.back() == '0')
        fraction.pop_back();
    // The sign goes ahead of the prefix: -5 with "$0" gives "-$5".
    std::string out = Sign(d, culture) + custom.prefix + whole;
    if (!fraction.empty()) out += culture.decimalSeparator + fraction;
    return out + custom.suffix;
}

// Nullopt when the format is not one this formatter knows; the caller falls back to shortest text.
std::optional<std::string> FormatDecimal(const Decimal& d, std::string_view format,
                                         const CultureInfo& culture) {
    if (auto standard = ParseStandard(format)) {
        // Other standard letters, and precisions capped at 100, are turned down here without being
        // tried as custom formats.
        bool served = (standard->letter == 'N' || standard->letter == 'F') && standard->decimals <= 99;
        if (served) return FormatStandard(d, *standard, culture);
        return std::nullopt;
    }
    if (auto custom = ParseCustom(format)) return FormatCustom(d, *custom, culture);
    return std::nullopt;
}

template <class T>
std::optional<std::string> NonFinite(T value, const CultureInfo& culture) {
    if (std::isnan(value)) return culture.nanSymbol;
    if (std::isinf(value)) return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
    return std::nullopt;
}

template <class T>
std::string Shortest(T value, const CultureInfo& culture) {
    if (auto text = NonFinite(value, culture)) return *text;
    Decimal d = FromFloating(value);
    std::string sign = d.negative ? culture.negativeSign : std::string();
    if (d.IsZero()) return sign + "0";
    int exponent = d.point - 1;
    if (exponent >= 15 || exponent < -4) {
        std::string out = sign + d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += culture.decimalSeparator + d.digits.substr(1);
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e.insert(0, 1, '0');
        return out + "E" + (exponent < 0 ? "-" : "+") + e;
    }
    std::string whole = IntegerDigits(d);
    if (whole.empty()) whole = "0";
    // Exactly the digits right of the point: 0.0001 has one digit and point -3, so 4 places. Zero
    // or negative means a whole number.
    int fractionCount = static_cast<int>(d.digits.size()) - d.point;
    std::string out = sign + whole;
    if (fractionCount > 0) out += culture.decimalSeparator + FractionDigits(d, fractionCount);
    return out;
}

} // namespace

const CultureInfo& Culture::Current() {
    return *CurrentSlot();
}

// Destroys the previous object, so a reference obtained from Current() must not be kept across
// this call.
void Culture::SetCurrent(CultureInfo culture) {
    CurrentSlot() = std::make_unique<CultureInfo>(std::move(culture));
}

// Returns to a default-constructed CultureInfo, the slot's first value, and not to a copy of
// Invariant().
void Culture::Reset() {
    SetCurrent(CultureInfo{});
}

// Built once and unaffected by SetCurrent. Fields not set here keep CultureInfo's defaults, so
// changing those defaults changes this culture too.
const CultureInfo& Culture::Invariant() {
    static const CultureInfo invariant = [] {
        CultureInfo c;
        c.name = "";
        c.shortDatePattern = "MM/dd/yyyy";
        c.longTimePattern = "HH:mm:ss";
        return c;
    }();
    return invariant;
}

std::string Culture::ToUpperInvariant(std::string_view text) {
    return CaseMapping::ToUpper(text);
}

std::string Culture::ToLowerInvariant(std::string_view text) {
    return CaseMapping::ToLower(text);
}

std::string Culture::ToTitleCaseInvariant(std::string_view text) {
    return CaseMapping::ToTitleCase(text);
}

std::string Format::Number(double value, std::string_view format, const CultureInfo& culture) {
    if (auto text = NonFinite(value, culture)) return *text;
    if (auto text = FormatDecimal(FromFloating(value), format, culture)) return *text;
    return Double(value, culture);
}

// Not forwarded to the double overload, because widening would expose extra digits: 0.1f with
// "F10" would end in 15 instead of 00.
std::string Format::Number(float value, std::string_view format, const CultureInfo& culture) {
    if (auto text = NonFinite(value, culture)) return *text;
    if (auto text = FormatDecimal(FromFloating(value), format, culture)) return *text;
    return Float(value, culture);
}

// Sign and magnitude come separately, so the full unsigned range and the lowest signed 64-bit
// value both fit. The fallback is IntegerText, so a large integer is not switched to scientific
// notation.
std::string Format::IntegerNumber(bool negative, std::uint64_t magnitude, std::string_view format,
                                  const CultureInfo& culture) {
    if (auto text = FormatDecimal(FromInteger(negative, magnitude), format, culture)) return *text;
    return IntegerText(negative, magnitude, culture);
}

std::string Format::IntegerText(bool negative, std::uint64_t magnitude, const CultureInfo& culture) {
    std::string digits = std::to_string(magnitude);
    return negative ? culture.negativeSign + digits : digits;
}

std::string Format::Float(float value, const CultureInfo& culture) {
    return Shortest(value, culture);
}

std::string Format::Double(double value, const CultureInfo& culture) {
    return Shortest(value, culture);
}

std::string Format::Bool(bool value) {
    return value ? "True" : "False";
}

} // namespace engine
