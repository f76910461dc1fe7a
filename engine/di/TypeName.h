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

// The same with every namespace (and enclosing class) left out, as log lines show a class:
// "SaveService" for templ::SaveService, "Box<Item>" for game::Box<game::Item>.
std::string ClassNameOf(const std::type_info& type);
std::string ClassNameOf(std::type_index type);

template <class T>
std::string ClassName() {
    return ClassNameOf(typeid(T));
}

} // namespace engine
