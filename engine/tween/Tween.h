#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTraits.h"

namespace engine {

// The handle of a tween or sequence made by the TweenManager (or the Tweens facade, or a shortcut such as
// TweenMove). Handles are cheap to copy; they all refer to the same tween and stay safe to use after it
// ended: settings then do nothing and the queries read "not active". A default-constructed handle refers to
// nothing.
//
// Timeline. A tween steps once per frame in the frame loop's tween phase, in creation order. Its clock
// is the game time since it was made: made before the tween phase of frame N (in Update, a routine ...),
// it takes its first step in frame N's tween phase at 0 seconds; made later (in the tween phase, in
// LateUpdate, between frames) its first step is the next frame's, one frame time in. A zero-length tween
// therefore applies at its first step, never at once. After the delay it starts: the start value is read
// through the getter, OnStart runs, and from then on the value is written every step.
//
// Per step the order is: setter, OnUpdate, OnStepComplete (once for each loop that ended), OnComplete when
// the last loop ended; then, with auto-kill on (the default), the tween is killed: OnKill. A time landing
// on a loop boundary shows that loop's end value. Callbacks run on the main thread; one that throws is
// logged and the tween goes on.
//
// Ending. Kill() ends the tween where it is: no OnComplete, only OnKill. Kill(true) and Complete() jump to
// the end value first and call OnComplete (a tween that loops forever ends its current loop). A tween
// whose target or link (SetTarget with an engine Object, SetLink) has been destroyed is killed at its
// next step without calling anything of it: no setter, no callbacks, not even OnKill.
//
// Waiting. IsDone() is true once the tween has completed or ended in any way, so a routine can
// `co_await tween;` (it resumes in the routine phase after the tween ended). A wait on a tween that is
// killed, or whose target is destroyed, ends too; nothing waits forever on a stopped tween. For
// immediate notice, AddEndListener registers a function called once, inside the tween step, when the
// tween completes or ends in any other way (even when its target was destroyed), with whether it
// completed; on a tween already done it is called at once. It is meant for awaiters, which must check
// their own lifetime.
//
// Tweens inside a sequence are driven by it: their timing settings are fixed once they are added, and
// Pause, Play, Kill and Complete act on the sequence, not on them (a warning is logged).
template <class Self>
class TweenHandle {
public:
    // An ease for this tween; Ease::Unset means the manager's default. See Ease.h for the parameters.
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    Self& SetEase(Ease ease, float amplitude, float period);
    // A custom curve: maps progress 0..1 to eased progress (normally 0 at 0 and 1 at 1).
    Self& SetEase(std::function<float(float)> curve);
    Self& SetEase(const AnimationCurve& curve);
    // loops: how many times it plays in all (2 with Yoyo is there and back); -1 forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before it starts; counted once, not per loop.
    Self& SetDelay(float seconds);
    // The end value is a change from the start value: end = start + value.
    Self& SetRelative(bool relative = true);
    // The duration given at creation is a speed (units, or degrees, per second); the duration is worked
    // out from the distance when the tween starts. Not allowed inside sequences.
    Self& SetSpeedBased(bool speedBased = true);
    // True: steps with the unscaled frame time, so it runs on while the game time is slowed or stopped.
    Self& SetUpdate(bool ignoreTimeScale);
    // False: the tween stays alive (complete, paused at its end) after completing, for Restart or Rewind.
    Self& SetAutoKill(bool autoKill);
    // Values are rounded to whole units before they are written.
    Self& SetSnapping(bool snapping = true);
    Self& SetId(TweenId id);
    // What the tween animates, for KillByTarget. An engine Object also links the tween to its life.
    template <class T>
    Self& SetTarget(const T& target) {
        if constexpr (std::is_base_of_v<Object, T>)
            SetTargetImpl(TweenTargetAddress(target), &target);
        else
            SetTargetImpl(TweenTargetAddress(target), nullptr);
        return Me();
    }
    // Ties the tween to an owner's life: once the owner is destroyed the tween is killed silently.
    Self& SetLink(const Object& owner);
    // Plays in reverse: the end value given at creation becomes the start (or the current value plus it,
    // when relative), and the current value becomes the end. The start value is written at once. Must be
    // called before the tween starts.
    Self& From(bool relative = false);
    // As From(), starting from this value; setImmediately = false waits for the first step to write it.
    template <class V>
    requires(!std::is_same_v<V, bool>) Self& From(const V& startValue, bool setImmediately = true,
                                                  bool relative = false) {
        if constexpr (std::is_same_v<V, double>) {
            const TweenValue value = static_cast<float>(startValue);
            return FromImpl(&value, setImmediately, relative);
        } else {
            const TweenValue value = startValue;
            return FromImpl(&value, setImmediately, relative);
        }
    }

    Self& OnStart(std::function<void()> callback);        // once, when it starts after its delay
    Self& OnUpdate(std::function<void()> callback);       // after each value written
    Self& OnStepComplete(std::function<void()> callback); // at the end of each loop
    Self& OnComplete(std::function<void()> callback);     // at the end of the last loop
    Self& OnKill(std::function<void()> callback);         // when it ends for any reason, last
    void AddEndListener(std::function<void(bool completed)> listener);

    Self& Pause();
    Self& Play();
    // From the start again (values, delay, loops), playing. Needs auto-kill off to be used after completing.
    void Restart();
    // Back to the start values, paused.
    void Rewind();
    void Complete();
    void Kill(bool complete = false);

    // Alive: not killed (a completed tween with auto-kill off is still active).
    bool IsActive() const;
    // Active, not paused and not complete (waiting out its delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Complete or no longer active: what an awaiter waits for.
    bool IsDone() const;
    // Seconds of one loop, or of all loops (infinite for endless loops); a speed-based tween reports its
    // real duration once it has started.
    float Duration(bool includeLoops = true) const;
    // Seconds played past the delay, over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;
    TweenId Id() const;
    const void* Target() const;
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<detail::TweenCore>& Core() const { return core; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core(std::move(core)) {}

    Self& Me() { return static_cast<Self&>(*this); }
    // Nested tweens cannot change their timing once placed; logs why and answers false.
    bool CanRetime(const char* what) const;
    bool Controllable(const char* what) const;
    void SetTargetImpl(const void* address, const Object* object);
    Self& FromImpl(const TweenValue* value, bool setImmediately, bool relative);
    Self& SetCallback(std::function<void()> detail::TweenExtras::*slot, std::function<void()> callback);

    std::shared_ptr<detail::TweenCore> core;
};

class Sequence;

// A single tween (or a sequence seen as a tween, for Append and Kill).
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    bool operator==(const Tween& other) const { return core == other.core; }
};

extern template class TweenHandle<Tween>;

} // namespace engine
