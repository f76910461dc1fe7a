/*
 * Turns the compiler's type names into readable text through the C++ ABI demangler. TypeNameOf
 * returns the demangled name whole, while ClassNameOf also strips its qualifiers in one pass from
 * left to right.
 */
#include "engine/di/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace engine {

namespace {
std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // A name that cannot be demangled is returned raw, so callers get some text either way.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}
bool IsNamePart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string WithoutQualifiers(const std::string& name) {
    static constexpr std::string_view anonymous = "(anonymous namespace)";
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            // Drop the qualifier just written, then the separator.
            if (out.size() >= anonymous.size() && out.ends_with(anonymous)) {
                // This qualifier ends in ')', which is no name character, so the loop below would
                // leave it in place.
                out.resize(out.size() - anonymous.size());
            } else {
                // Stops at the first character that cannot be in a name: for
                // game::Box<game::Item>, "Box<game" shrinks to "Box<" and the result is
                // "Box<Item>".
                while (!out.empty() && IsNamePart(out.back()))
                    out.pop_back();
            }
            ++i;
            continue;
        }
        out += name[i];
    }
    return out;
}
} // namespace

std::string ClassNameOf(const std::type_info& type) {
    return WithoutQualifiers(Demangle(type.name()));
}
std::string ClassNameOf(std::type_index type) {
    return WithoutQualifiers(Demangle(type.name()));
}

std::string TypeNameOf(const std::type_info& type) {
    return Demangle(type.name());
}
std::string TypeNameOf(std::type_index type) {
    return Demangle(type.name());
}

} // namespace engine
