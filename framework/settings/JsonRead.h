#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

// Strict readers for the settings' JSON forms: a value of another JSON type throws
// nlohmann::json::type_error instead of being converted, so a wrong remote or snapshot value is
// refused rather than read as something else.
namespace framework::json_read {

[[noreturn]] inline void Refuse(const nlohmann::json& j, const std::string& expected) {
    throw nlohmann::json::type_error::create(302, "expected " + expected + ", got " + j.type_name(), &j);
}

inline void Read(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) Refuse(j, "boolean");
    out = j.get<bool>();
}

inline void Read(const nlohmann::json& j, int& out) {
    if (!j.is_number_integer()) Refuse(j, "integer");
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Refuse(j, "32-bit integer");
        out = static_cast<int>(v);
        return;
    }
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Refuse(j, "32-bit integer");
    out = static_cast<int>(v);
}

// A number beyond the float range would become infinity, which JSON cannot carry back.
inline void Read(const nlohmann::json& j, float& out) {
    if (!j.is_number()) Refuse(j, "number");
    if (!engine::JsonLimits::ToFloat(j.get<double>(), out))
        throw nlohmann::json::out_of_range::create(406, "number " + j.dump() + " does not fit a float", &j);
}

inline void Read(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) Refuse(j, "string");
    out = j.get<std::string>();
}

// Records: their FromJson, found next to the record's type.
template <class T>
void Read(const nlohmann::json& j, T& out) {
    FromJson(j, out);
}

// Lists are replaced as a whole; each element is read into a fresh value.
template <class T>
void Read(const nlohmann::json& j, std::vector<T>& out) {
    if (!j.is_array()) Refuse(j, "array");
    std::vector<T> result;
    result.reserve(j.size());
    for (const auto& element : j) {
        T value{};
        Read(element, value);
        result.push_back(std::move(value));
    }
    out = std::move(result);
}

inline const nlohmann::json& Object(const nlohmann::json& j) {
    if (!j.is_object()) Refuse(j, "object");
    return j;
}

// Reads the member when present; an absent member keeps the current value.
template <class T>
void Member(const nlohmann::json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it != j.end()) Read(*it, out);
}

} // namespace framework::json_read
