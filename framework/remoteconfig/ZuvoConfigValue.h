#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace framework {

// A typed view of one remote value given as text. The Try forms tell a text that is no number apart
// from a zero, so a bad remote value can be refused instead of written as 0.
class ZuvoConfigValue {
public:
    explicit ZuvoConfigValue(std::string text) : text(std::move(text)) {}

    const std::string& StringValue() const { return text; }
    // True when the text is "1", "true", "t", "yes", "y" or "on", ignoring case; any other text is false.
    bool BooleanValue() const;
    // A finite number, white space around it allowed ("45.5", " -2 ", "1e3"); none otherwise.
    std::optional<double> TryDoubleValue() const;
    // A whole number in 64 bits, or a decimal one cut toward zero; none when the text is no number or
    // the value does not fit.
    std::optional<std::int64_t> TryLongValue() const;
    double DoubleValue() const { return TryDoubleValue().value_or(0.0); }
    std::int64_t LongValue() const { return TryLongValue().value_or(0); }

private:
    std::string text;
};

} // namespace framework
