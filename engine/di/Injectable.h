#pragma once

#include "engine/di/InjectContext.h"

namespace engine {

class DiContainer;

// Implemented by objects the container can inject through a base pointer: every component of an object
// tree is reached as a Component*, so its Construct method is called through this interface. Derive
// components from InjectableBehaviour<Derived, Base> rather than from this directly.
class Injectable {
public:
    virtual ~Injectable() = default;
    // Calls the Construct methods of the class chain, base classes first, with parameters resolved from
    // the container.
    virtual void InjectFrom(DiContainer& container, const InjectContext* requester = nullptr,
                            const InjectArguments* arguments = nullptr) = 0;
};

} // namespace engine
