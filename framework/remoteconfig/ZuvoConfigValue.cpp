/*
 * Turns a remote value's text into a boolean or a number without changing it. The numeric readers
 * trim it and drop one plus sign as narrowed views, and std::from_chars must then consume the
 * whole rest. The integer reader falls back on the decimal one.
 */
#include "framework/remoteconfig/ZuvoConfigValue.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <string_view>

namespace framework {

namespace {

std::string_view Trimmed(std::string_view s) {
    const char* space = " \t\n\r\f\v";
    auto begin = s.find_first_not_of(space);
    if (begin == std::string_view::npos) return {};
    auto end = s.find_last_not_of(space);
    return s.substr(begin, end - begin + 1);
}

// A leading '+' is allowed, as a sign; from_chars itself takes only '-'.
std::string_view WithoutPlus(std::string_view s) {
    // "+5" becomes "5", while "+-5" keeps its plus and is then refused.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

} // namespace

bool ZuvoConfigValue::BooleanValue() const {
    static const std::regex pattern("^(1|true|t|yes|y|on)$", std::regex::icase);
    // The whole text must match and nothing is trimmed, so " true" is false.
    return std::regex_match(text, pattern);
}

std::optional<double> ZuvoConfigValue::TryDoubleValue() const {
    std::string_view t = WithoutPlus(Trimmed(text));
    if (t.empty()) return std::nullopt;
    double value = 0.0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end test refuses "12abc"; isfinite refuses "inf" and "nan", which from_chars reads.
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ZuvoConfigValue::TryLongValue() const {
    std::string_view t = WithoutPlus(Trimmed(text));
    if (t.empty()) return std::nullopt;
    std::int64_t whole = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), whole);
    // Exact for large integers, which a double would round; "45.9" stops at the point and is cut
    // to 45 below.
    if (error == std::errc() && end == t.data() + t.size()) return whole;
    if (error == std::errc::result_out_of_range) return std::nullopt;
    std::optional<double> number = TryDoubleValue();
    if (!number) return std::nullopt;
    double cut = std::trunc(*number);
    // 2^63 itself does not fit; every double below it that is whole does.
    if (cut >= 9223372036854775808.0 || cut < -9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(cut);
}

} // namespace framework
