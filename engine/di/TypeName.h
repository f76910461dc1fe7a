#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Readable C++ name of a type ("Game::AdService", not the mangled form), for error lines.
std::string TypeNameOf(const std::type_info& type);
std::string TypeNameOf(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}

} // namespace engine
