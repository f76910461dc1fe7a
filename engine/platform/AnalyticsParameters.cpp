/*
 * Turns analytics values into invariant text and JSON; the list overload of ToJson builds one
 * object from each value's own ToJson.
 */
#include "engine/platform/AnalyticsParameters.h"

#include "engine/core/Culture.h"

namespace engine {

std::string AnalyticsValue::ToString() const {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* integer = std::get_if<std::int64_t>(&value)) return Format::Int(*integer, Culture::Invariant());
    double number = std::get<double>(value);
    // The double was widened from a float, so narrowing it restores that float exactly.
    if (single) return Format::Float(static_cast<float>(number), Culture::Invariant());
    return Format::Double(number, Culture::Invariant());
}

nlohmann::json AnalyticsValue::ToJson() const {
    // Precision is not consulted here: a float goes out as its widened double, so 0.1f gives
    // 0.10000000149011612, unlike in ToString.
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

nlohmann::json ToJson(const AnalyticsParameters& parameters) {
    // Starting from an object makes an empty list give {} instead of null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& p : parameters)
        out[p.name] = p.value.ToJson();
    return out;
}

} // namespace engine
