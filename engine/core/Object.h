#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/PooledMemory.h"

namespace engine {

// Shared between an object and every handle to it; cleared when the object is destroyed so that
// handles read null from then on, even while the memory is being torn down.
struct LifeToken {
    bool alive = true;
};

// Base of everything the engine can destroy: game objects, components, scenes and assets.
// Instance ids are unique among live objects (never reused within a process).
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: its own id and its own lifetime.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();
    // Objects come by the thousand and are read by the frame loop: their memory is pooled by size.
    ENGINE_POOLED_ALLOCATION

    int64_t GetInstanceID() const { return instanceId; }
    const std::string& Name() const;
    void SetName(std::string value);

    bool IsAlive() const { return life->alive; }
    // Weak view of this object's lifetime, for handles, event listeners and cancellation.
    std::weak_ptr<LifeToken> Lifetime() const { return life; }

    // Engine use: called at the moment the object stops existing for the game.
    void MarkDead() { life->alive = false; }

private:
    std::shared_ptr<LifeToken> life;
    int64_t instanceId;
    // Out of line: most objects are components that never read it, and a short object keeps the
    // fields the frame loop reads in one cache line.
    std::unique_ptr<std::string> name;
};

// A reference that reads null once its object is destroyed. Never dereference a Ref kept across
// frames without testing it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object) {
        if (object) token = static_cast<const Object*>(object)->Lifetime();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        auto t = token.lock();
        return (t && t->alive) ? ptr : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr = nullptr;
    std::weak_ptr<LifeToken> token;
};

// True while a weak lifetime refers to a living object.
inline bool IsAlive(const std::weak_ptr<LifeToken>& token) {
    auto t = token.lock();
    return t && t->alive;
}

} // namespace engine
