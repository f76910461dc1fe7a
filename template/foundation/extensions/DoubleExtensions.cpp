/*
 * Formats doubles as short or whole-number text and supplies power and clamp helpers. The
 * abbreviation scales a number by a power of 1000, cuts the text to length and appends a suffix
 * from the ExtensionHelpers table.
 */
#include "template/foundation/extensions/DoubleExtensions.h"

#include <cmath>

#include "engine/core/Culture.h"
#include "template/foundation/extensions/ExtensionHelpers.h"

namespace templ {

std::string DoubleExtensions::AbbrivateNum(double num) {
    // NaN and infinities have no power of 1000; their text is the culture's symbol.
    if (num < 1000.0 || !std::isfinite(num)) return engine::Format::Number(num, "N0");
    // The whole part of the base-1000 logarithm: 12500 gives about 1.37, so n is 1 and m is 12.5.
    const int n = static_cast<int>(std::log(num) / std::log(1000.0));
    const double m = num / std::pow(1000.0, n);
    std::string t = engine::Format::Number(m, "0.00");
    // Four characters hold three digits and a separator: "12.50" becomes "12.5", while "123.45"
    // becomes "123." and loses its dot below.
    if (t.size() > 4) t.resize(4);
    const size_t first = t.find_first_not_of('.');
    const size_t last = t.find_last_not_of('.');
    t = first == std::string::npos ? std::string() : t.substr(first, last - first + 1);
    return t + ExtensionHelpers::CURRENCY_ABBREVATIONS()[static_cast<size_t>(n - 1)];
}

std::string DoubleExtensions::ToIntString(double num) {
    // The "#" format prints a zero as nothing.
    std::string text = engine::Format::Number(num, "#");
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos ? "0" : text;
}

double DoubleExtensions::Pow(double val, int pow) {
    double result = 1.0;
    for (int i = 0; i < pow; ++i)
        result *= val;
    return result;
}

// NaN fails both comparisons and comes back unchanged.
double DoubleExtensions::Clamp(double val, double min, double max) {
    if (val < min) return min;
    if (val > max) return max;
    return val;
}

} // namespace templ
