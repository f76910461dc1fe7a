#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace templ {

// One value of the save store. It keeps its type: a value is always read back as the type it was
// stored with.
using SaveValue = std::variant<bool, std::int32_t, float, double>;

// The types a save value can hold.
template <class T>
concept SaveValueType = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

// "bool", "int", "float" or "double": the type names of the save file.
std::string SaveValueTypeName(const SaveValue& value);

} // namespace templ
