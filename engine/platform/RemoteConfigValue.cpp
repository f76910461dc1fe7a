/*
 * Turns a configuration text into a bool, whole number or double; text that does not parse gives
 * false or 0. The number views ignore surrounding whitespace and accept a number only when it
 * fills the rest of the text.
 */
#include "engine/platform/RemoteConfigValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Culture.h"

namespace engine {

namespace {

std::string Trimmed(const std::string& s) {
    size_t begin = 0, end = s.size();
    // isspace is undefined for negative values, which a plain char can hold, hence the cast.
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1])))
        --end;
    return s.substr(begin, end - begin);
}

bool ParseDouble(const std::string& text, double& out) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    const char* first = t.data();
    // from_chars rejects a leading plus sign, so it is skipped here.
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), out);
    return ec == std::errc() && ptr == t.data() + t.size();
}

} // namespace

bool RemoteConfigValue::BooleanValue() const {
    std::string t = Culture::ToLowerInvariant(text);
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

int64_t RemoteConfigValue::LongValue() const {
    std::string t = Trimmed(text);
    int64_t whole = 0;
    const char* first = t.data();
    if (!t.empty() && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), whole);
    if (ec == std::errc() && ptr == t.data() + t.size()) return whole;
    // Decimals and out-of-range integers land here: "2.9" stops at the dot and is cut to 2, while
    // "9223372036854775808" overflows int64_t and is clamped to the maximum.
    double d = 0;
    if (!ParseDouble(t, d) || !std::isfinite(d)) return 0;
    // As a double the maximum rounds up to 2^63, which int64_t cannot hold, so equality must clamp
    // too.
    if (d >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (d <= static_cast<double>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

double RemoteConfigValue::DoubleValue() const {
    double d = 0;
    return ParseDouble(text, d) ? d : 0.0;
}

} // namespace engine
