#pragma once

#include <cstdint>
#include <memory> // objects are owned through unique_ptr everywhere
#include <string>
#include <type_traits>

#include "engine/core/LifeTable.h"
#include "engine/core/PooledMemory.h"

namespace engine {

// Base of everything the engine can destroy: game objects, components, scenes and assets. Its lifetime
// is a slot of the process's LifeTable, taken at construction and given back when it is freed.
// Instance ids are unique among all objects of the process and never reused.
class Object {
public:
    Object();
    // A copy is a new object: its own id and its own lifetime.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();
    // Objects come by the thousand and are read by the frame loop: their memory is pooled by size.
    ENGINE_POOLED_ALLOCATION

    // The lifetime's slot and generation together: no two objects of a process ever share both.
    int64_t GetInstanceID() const {
        return static_cast<int64_t>(life.generation) << LifeTable::kSlotBits | life.slot;
    }
    // Only things that have a name keep one (NamedObject, game objects, and components through their
    // object); the rest answer an empty name and ignore a new one.
    virtual const std::string& Name() const;
    virtual void SetName(std::string value);

    bool IsAlive() const { return life.IsAlive(); }
    // Weak view of this object's lifetime, for handles, event listeners and cancellation.
    WeakLife Lifetime() const { return life; }

    // Engine use: called at the moment the object stops existing for the game.
    void MarkDead() { LifeTable::Process().Kill(life); }

private:
    WeakLife life;
};

// A reference that reads null once its object is destroyed. Never dereference a Ref kept across
// frames without testing it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object) {
        if (object) life = static_cast<const Object*>(object)->Lifetime();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life.IsAlive() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return life.IsAlive(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !life.IsAlive(); }

private:
    T* ptr = nullptr;
    WeakLife life;
};

} // namespace engine
