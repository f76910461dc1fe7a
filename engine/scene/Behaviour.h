#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/Timers.h"

namespace engine {

// A component with the life cycle:
//  Awake      once, when the object is first active in the hierarchy (at creation, or at the first
//             activation of an object created inactive), even if the behaviour itself is disabled.
//  OnEnable   every time it becomes active-and-enabled; OnDisable every time it stops being so.
//  Start      once, in the frame's Start phase before its first Update (the next frame for objects made
//             during Update).
//  Update, LateUpdate every frame; FixedUpdate every fixed step — only while active-and-enabled and not
//             marked for destruction.
//  OnDestroy  when destroyed, after OnDisable; only for behaviours that were awoken.
// Routines started here stop when it is disabled, deactivated or destroyed.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}
    ~Behaviour() override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return onEnabled; }
    bool HasStarted() const { return started; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine synchronously to its first wait. An inactive behaviour logs an error and returns
    // an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    // Whether StartCoroutine would run a routine now: while active-and-enabled, and from Awake on.
    bool CanStartCoroutines() const;
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls fn after the delay (scaled time) unless this behaviour is destroyed or CancelInvoke is called.
    void Invoke(std::function<void()> fn, double seconds);
    void CancelInvoke();

    enum UpdateKind : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    // Which per-frame calls a class overrides, found at compile time so that the frame loop walks only
    // the behaviours that do work in each phase. A call still named as Behaviour's own is not
    // overridden; an inaccessible override counts as present.
    template <class T>
    static constexpr uint8_t UpdateMaskOf() {
        using Inherited = void (Behaviour::*)();
        uint8_t mask = kUpdate | kLateUpdate | kFixedUpdate;
        if constexpr (requires { requires std::is_same_v<decltype(&T::Update), Inherited>; })
            mask &= ~kUpdate;
        if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; })
            mask &= ~kLateUpdate;
        if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>; })
            mask &= ~kFixedUpdate;
        return mask;
    }

private:
    friend class GameObject; // sets the mask as it adds the component
    friend class World;
    void SetUpdateMask(uint8_t mask) { updateMask = mask; }

    // The state as bits, in the room after Component's own: a behaviour fits one cache line.
    uint8_t updateMask : 3 = kUpdate | kLateUpdate | kFixedUpdate;
    bool enabled : 1 = true;
    bool awoken : 1 = false;
    bool onEnabled : 1 = false;
    bool started : 1 = false;
    bool startQueued : 1 = false;
    bool inAwakeBatch : 1 = false;
    bool hasInvokes : 1 = false; // pending Invoke calls are listed aside (almost no behaviour has any)
    int order = 0;
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    uint32_t updateSlot[3] = {kNoSlot, kNoSlot, kNoSlot};
};

} // namespace engine
