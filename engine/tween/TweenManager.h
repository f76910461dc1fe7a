#pragma once

#include "engine/runtime/PhaseHook.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Owns every live tween of one engine and steps them once per frame, in the frame loop's tween phase, in
// the order they were made (a sequence steps the tweens inside it). Reached as
// Engine::Current().Get<TweenManager>() or through the Tweens facade.
//
// Tweens made while a step runs (in a callback) wait for the next step; tweens killed while it runs are
// skipped from then on. A tween whose target or owner died is no longer found, counted or acted on by the
// calls below; its next step ends it silently (see TweenCore::LinkDead). Killing never searches the list: a
// killed tween is dropped when the next step passes it, so a step costs the same per tween however many there
// are, and allocates nothing.
//
// Defaults: ease out-quad (SetDefaultEase), auto-kill on, scaled time.
class TweenManager : public EngineSubsystem {
public:
    // Made by the engine: hooks Step(Time::DeltaTime(), Time::UnscaledDeltaTime()) into the tween phase
    // of Engine::Current(). Needs a current engine.
    TweenManager();
    struct ManualStepping {};
    // Not hooked into any frame loop: the owner calls Step itself (tests, tools, previews).
    explicit TweenManager(ManualStepping);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager, made on first use.
    static TweenManager& Current();

    // --- making tweens
    // Tweens a value read by getter() and written by setter(value) to `end` over `duration` seconds (or
    // at `duration` units per second with SetSpeedBased). The value type is the getter's; `end` is
    // converted to it. Works for float, int, glm::vec2/3/4, glm::quat (shortest way), Color, and any type
    // with a TweenTraits specialisation.
    template <class Getter, class Setter, class End>
    Tween To(Getter&& getter, Setter&& setter, const End& end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        auto made = std::allocate_shared<detail::ValueTween<T>>(
            PoolAllocator<detail::ValueTween<T>>(), static_cast<T>(end), duration,
            std::function<T()>(std::forward<Getter>(getter)),
            std::function<void(const T&)>(std::forward<Setter>(setter)));
        return Register(std::move(made));
    }
    // A value with no property behind it: onValue receives it from `from` to `to` on every step.
    Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // A value computed from its start value and the eased progress (0 to 1) by `shape` (punches, shakes,
    // paths). The start value is read when the tween starts.
    template <class T>
    Tween Shaped(std::function<T()> getter, std::function<void(const T&)> setter, float duration,
                 std::function<T(const T& start, float progress)> shape) {
        return Register(std::make_shared<detail::ShapeTween<T>>(std::move(shape), duration, std::move(getter),
                                                                std::move(setter)));
    }
    // An orientation tweened to Euler angles (degrees) the way `mode` says.
    Tween Rotate(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                 const glm::vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    Sequence NewSequence();
    // Adopts a tween core made elsewhere (a new kind of tween): stamps it and gives it the default ease.
    Tween Register(std::shared_ptr<detail::TweenCore> core);

    // --- the frame step
    // Moves every playing tween on by deltaTime (or unscaledDeltaTime for SetUpdate(true) tweens). A tween
    // made earlier in the same frame (see SetFrameClock) moves by 0 at its first step.
    void Step(float deltaTime, float unscaledDeltaTime);
    // Where creation frames come from: the engine's frame count when hooked; otherwise each Step is a
    // frame of its own and tweens made between steps get the full time at their first step.
    void SetFrameClock(std::function<long()> clock);

    // --- finding tweens again (each returns how many tweens it acted on; tweens inside sequences are
    // reached through their sequence only)
    int KillById(const TweenId& id, bool complete = false);
    template <class T>
    int KillByTarget(const T& target, bool complete = false) {
        return KillByTargetAddress(TweenTargetAddress(target), complete);
    }
    int KillByTargetAddress(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteById(const TweenId& id);
    int PlayById(const TweenId& id);
    int PauseById(const TweenId& id);
    int PlayAll();
    int PauseAll();
    // True while a tween with this id is alive (and, unless alsoPaused, playing).
    bool IsTweening(const TweenId& id, bool alsoPaused = false) const;
    template <class T>
    bool IsTweeningTarget(const T& target, bool alsoPaused = false) const {
        return IsTweeningTargetAddress(TweenTargetAddress(target), alsoPaused);
    }
    bool IsTweeningTargetAddress(const void* target, bool alsoPaused = false) const;
    std::vector<Tween> TweensById(const TweenId& id) const;
    // Live tweens and sequences outside sequences, in creation order.
    int ActiveCount() const;

    // --- settings
    // Used by tweens made from now on that set no ease of their own (sequences stay linear).
    void SetDefaultEase(Ease ease, float overshootOrAmplitude = std::numeric_limits<float>::quiet_NaN(),
                        float period = std::numeric_limits<float>::quiet_NaN());
    Ease DefaultEase() const { return defaultEase; }
    float DefaultEaseParam1() const { return defaultParam1; }
    float DefaultEaseParam2() const { return defaultParam2; }
    // Reserves room for this many live tweens and sequences; the lists grow past it when needed.
    void SetCapacity(int tweens, int sequences);
    // Back to the defaults above; live tweens are kept.
    void ResetDefaults();

private:
    long CurrentFrame() const;
    template <class Fn>
    void ForEachLive(Fn&& fn) const;
    std::vector<std::shared_ptr<detail::TweenCore>>
    Matching(const std::function<bool(detail::TweenCore&)>& match) const;
    // Plays or pauses the live tweens that match and are not so already; how many changed.
    int SetPlaying(bool play, const std::function<bool(const detail::TweenCore&)>& match);
    // True when a live, unfinished tween matches (and plays, unless alsoPaused).
    bool AnyTweening(bool alsoPaused, const std::function<bool(const detail::TweenCore&)>& match) const;

    std::vector<std::shared_ptr<detail::TweenCore>> active;  // creation order
    std::vector<std::shared_ptr<detail::TweenCore>> pending; // made during a step
    std::function<long()> frameClock;
    PhaseHook hook; // empty when stepped by hand
    long stepCount = 0;
    bool stepping = false;
    Ease defaultEase = Ease::OutQuad;
    float defaultParam1 = std::numeric_limits<float>::quiet_NaN();
    float defaultParam2 = std::numeric_limits<float>::quiet_NaN();
};

} // namespace engine
