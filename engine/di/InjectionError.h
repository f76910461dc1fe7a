#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown by the container when an object graph cannot be built: a missing or ambiguous binding, a cycle,
// a destroyed instance, a missing resource. The text names the type asked for and who asked.
class InjectionError : public std::runtime_error {
public:
    explicit InjectionError(const std::string& what) : std::runtime_error(what) {}

    // Set once the error has been written to the log, so nested container calls log it only once.
    bool logged = false;
};

} // namespace engine
