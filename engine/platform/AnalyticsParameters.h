#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One value of an analytics event parameter: a text, an integer or a floating-point number (the kinds
// the analytics SDKs accept). Booleans are not a kind of their own: callers send their text. A float
// is kept as a double but remembers it was single precision, so its text is the float's own (0.1f
// reads "0.1", not the double's 0.10000000149011612).
class AnalyticsValue {
public:
    AnalyticsValue() : value(std::string()) {}
    AnalyticsValue(std::string text) : value(std::move(text)) {}
    AnalyticsValue(const char* text) : value(std::string(text ? text : "")) {}
    AnalyticsValue(std::string_view text) : value(std::string(text)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) AnalyticsValue(T number) : value(static_cast<std::int64_t>(number)) {}
    AnalyticsValue(double number) : value(number) {}
    AnalyticsValue(float number) : value(static_cast<double>(number)), single(true) {}

    bool IsText() const { return std::holds_alternative<std::string>(value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value); }
    bool IsDouble() const { return std::holds_alternative<double>(value); }
    // Made from a float (IsDouble is then true as well).
    bool IsFloat() const { return single; }
    const std::variant<std::string, std::int64_t, double>& Get() const { return value; }

    // Invariant text: integers in decimal, floats and doubles in their shortest round-trip form.
    std::string ToString() const;
    nlohmann::json ToJson() const;

    // Equal values are equal whatever their precision.
    bool operator==(const AnalyticsValue& other) const { return value == other.value; }

private:
    std::variant<std::string, std::int64_t, double> value;
    bool single = false;
};

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// In the order the caller gave them; the SDKs keep that order.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// {name: value, ...}; a repeated name keeps its last value.
nlohmann::json ToJson(const AnalyticsParameters& parameters);

} // namespace engine
