#pragma once

namespace engine {

// Implemented by components that reset themselves when the object pool hands their object out or takes
// it back. The pool calls it on every component of the object's tree that implements it, inactive
// children included, in hierarchy order.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    // After the object is placed and active again (also the first time it is handed out).
    virtual void OnSpawn() = 0;
    // Before the object is deactivated and put away.
    virtual void OnDespawn() = 0;
};

} // namespace engine
