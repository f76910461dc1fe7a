/*
 * Implements the handle through which callers set up, control and query a tween. A handle holds
 * just a shared pointer to a TweenCore, so copies act on the same state, and an empty or killed
 * core turns settings into no-ops. Timing settings pass through CanRetime and playback controls
 * through Controllable; both refuse a tween locked inside a sequence. Optional data such as
 * callbacks, the id and a custom ease goes into the core's extras. Setters return the handle even
 * when they do nothing, so chains keep working.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// An inactive tween is refused without a log line, since using a handle after its tween ended is
// allowed; only a locked one earns the warning.
template <class Self>
bool TweenHandle<Self>::CanRetime(const char* what) const {
    if (!IsActive()) return false;
    if (core->locked) {
        Log::Warning(std::string("Tween: cannot change the ") + what + " of a tween inside a sequence");
        return false;
    }
    return true;
}

template <class Self>
bool TweenHandle<Self>::Controllable(const char* what) const {
    if (!IsActive()) return false;
    if (core->locked) {
        Log::Warning(std::string("Tween: cannot ") + what +
                     " a tween inside a sequence; its sequence drives it");
        return false;
    }
    return true;
}

// Unset is resolved here, once: the tween takes the manager's default as it is now, and a later
// change of that default does not reach it through this call. Without a manager it gets OutQuad.
template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (!IsActive()) return Me();
    if (ease == Ease::Unset) {
        core->ease = core->manager ? core->manager->DefaultEase() : Ease::OutQuad;
        core->SetEaseParams(
            core->manager ? core->manager->DefaultEaseParam1() : std::numeric_limits<float>::quiet_NaN(),
            core->manager ? core->manager->DefaultEaseParam2() : std::numeric_limits<float>::quiet_NaN());
        return Me();
    }
    core->ease = ease;
    // Both parameters are reset so that numbers given for an earlier ease do not carry over to
    // this one.
    core->SetEaseParams(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    // Must come first, as it resets the parameters. With Ease::Unset the number passed is ignored
    // and the manager's default parameters stay.
    SetEase(ease);
    if (IsActive() && ease != Ease::Unset) core->SetEaseParams(overshootOrAmplitude, core->EaseParam2());
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float amplitude, float period) {
    SetEase(ease);
    if (IsActive() && ease != Ease::Unset) {
        core->SetEaseParams(amplitude, period);
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(std::function<float(float)> curve) {
    if (!IsActive()) return Me();
    // An empty function would throw when called, so it selects the default ease instead.
    if (!curve) return SetEase(Ease::Unset);
    core->ease = Ease::Custom;
    core->Extras().customEase = std::make_shared<const std::function<float(float)>>(std::move(curve));
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(const AnimationCurve& curve) {
    // The curve is captured by value, so the caller's curve may change or be destroyed while the
    // tween runs.
    return SetEase(std::function<float(float)>([curve](float t) { return curve.Evaluate(t); }));
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (!CanRetime("loops")) return Me();
    // Negative counts are folded into -1, the one value stored for endless: -5 becomes -1, while 3
    // stays 3.
    core->loops = loops < 0 ? -1 : loops;
    core->loopType = type;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (!CanRetime("delay")) return Me();
    // Once the tween has started, its delay is history; clearing delayDone then would set it
    // waiting again in the middle of its run.
    if (core->delayDone && core->started) return Me();
    // Negative and NaN delays both fail the comparison and become 0.
    core->delay = seconds > 0.0f ? seconds : 0.0f;
    core->delayDone = false;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    // Has no lock check, so a tween inside a sequence can still be made relative until it starts.
    if (IsActive() && !core->started) core->relative = relative;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetSpeedBased(bool speedBased) {
    if (!CanRetime("speed basis")) return Me();
    if (core->isSequence) {
        Log::Warning("Tween: a sequence cannot be speed-based");
        return Me();
    }
    if (!core->started) core->speedBased = speedBased;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool ignoreTimeScale) {
    if (IsActive()) core->unscaled = ignoreTimeScale;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (IsActive()) core->autoKill = autoKill;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetSnapping(bool snapping) {
    if (IsActive()) core->snapping = snapping;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetId(TweenId id) {
    if (IsActive()) core->Extras().id = std::move(id);
    return Me();
}

// A null object means the target is not an engine Object; the empty link then also drops the one
// an earlier target left, so that target's end no longer counts through it.
template <class Self>
void TweenHandle<Self>::SetTargetImpl(const void* address, const Object* object) {
    if (!IsActive()) return;
    core->target = address;
    // A new target replaces the old one, its life included.
    core->SetTargetLink(object ? detail::LifeLink(*object) : detail::LifeLink());
}

template <class Self>
Self& TweenHandle<Self>::SetLink(const Object& owner) {
    if (IsActive()) core->AddLink(detail::LifeLink(owner));
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::From(bool relative) {
    // The null value stands for "no start value given", which tells SetFrom to use the tween's own
    // end value.
    return FromImpl(nullptr, true, relative);
}

template <class Self>
Self& TweenHandle<Self>::FromImpl(const TweenValue* value, bool setImmediately, bool relative) {
    if (!IsActive()) return Me();
    if (core->started) {
        Log::Warning("Tween: From() must be set before the tween starts");
        return Me();
    }
    // SetFrom returns false when it cannot apply the request; the tween is left active and only
    // the log tells.
    if (!core->SetFrom(value, relative, setImmediately))
        Log::Error(value ? "Tween: the From() value does not fit this tween's type"
                         : "Tween: this kind of tween cannot play From()");
    return Me();
}

// The slot is a pointer to a member of TweenExtras, so the five public setters share this code.
// Each slot holds one function: a second OnUpdate replaces the first.
template <class Self>
Self& TweenHandle<Self>::SetCallback(std::function<void()> detail::TweenExtras::*slot,
                                     std::function<void()> callback) {
    if (!IsActive()) return Me();
    core->Extras().*slot = std::move(callback);
    // Flags the core as having callbacks; a new kind of callback should be set through here so the
    // flag is not forgotten.
    core->hasCallbacks = true;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    return SetCallback(&detail::TweenExtras::onStart, std::move(callback));
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    return SetCallback(&detail::TweenExtras::onUpdate, std::move(callback));
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    return SetCallback(&detail::TweenExtras::onStepComplete, std::move(callback));
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    return SetCallback(&detail::TweenExtras::onComplete, std::move(callback));
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    return SetCallback(&detail::TweenExtras::onKill, std::move(callback));
}

template <class Self>
void TweenHandle<Self>::AddEndListener(std::function<void(bool completed)> listener) {
    if (!listener) return;
    if (!core || core->killed || core->completed) {
        // Already over: the awaiter hears it at once.
        listener(core && core->completed);
        return;
    }
    // Listeners are appended, unlike callbacks, so several awaiters can wait on the same tween.
    core->Extras().endListeners.push_back(std::move(listener));
}

template <class Self>
Self& TweenHandle<Self>::Pause() {
    if (Controllable("pause")) core->playing = false;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::Play() {
    if (Controllable("play")) core->playing = true;
    return Me();
}

// Restart and Rewind share the core's Rewind; the argument says whether it plays afterwards. A
// killed tween is refused by Controllable and cannot be brought back.
template <class Self>
void TweenHandle<Self>::Restart() {
    if (Controllable("restart")) core->Rewind(true);
}

template <class Self>
void TweenHandle<Self>::Rewind() {
    if (Controllable("rewind")) core->Rewind(false);
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (!Controllable("complete")) return;
    // Keep the tween alive through its own callbacks, whoever else lets go of it.
    auto keep = core;
    keep->CompleteAndEnd();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (!Controllable("kill")) return;
    // Callbacks may reassign or destroy this handle, so both calls below go through the local copy
    // rather than the member.
    auto keep = core;
    if (complete) keep->Complete();
    keep->Finish(true);
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return core && !core->killed;
}

// A nested tween also depends on the outermost sequence, so the loop climbs the parents to the top
// and checks that one's flag too.
template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    if (!IsActive() || core->completed) return false;
    const detail::TweenCore* top = core.get();
    while (top->Parent())
        top = top->Parent();
    return core->playing && top->playing;
}

// Does not look at killed, so a tween that completed and was then killed by auto-kill still
// answers true.
template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    return core && core->completed;
}

template <class Self>
bool TweenHandle<Self>::IsDone() const {
    return !core || core->killed || core->completed;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    if (!core) return 0.0f;
    // While this flag is set, the duration field holds a speed, not seconds, so 0 is returned
    // instead.
    if (core->speedBased) return 0.0f;
    return static_cast<float>(includeLoops ? core->FullDuration() : core->duration);
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    if (!core) return 0.0f;
    // A zero-length tween has no loop to divide by, so its position is returned as it is.
    if (includeLoops || core->duration <= 0.0) return static_cast<float>(core->position);
    double loop = std::floor(core->position / core->duration);
    // Keeps the final instant in the last loop. With 3 loops of 2 seconds, position 6 gives loop
    // 3, cut to 2, so the result is 6 - 4 = 2 rather than 0; position 3 gives loop 1 and 1 second.
    if (!core->IsInfinite()) loop = std::min(loop, static_cast<double>(core->loops - 1));
    return static_cast<float>(core->position - loop * core->duration);
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    return core ? core->completedLoops : 0;
}

template <class Self>
float TweenHandle<Self>::Delay() const {
    return core ? core->delay : 0.0f;
}

template <class Self>
TweenId TweenHandle<Self>::Id() const {
    // The extras may be null when nothing optional was set, so reading checks them and falls back
    // to an empty id.
    return core && core->extras ? core->extras->id : TweenId();
}

template <class Self>
const void* TweenHandle<Self>::Target() const {
    return core ? core->target : nullptr;
}

// The member bodies live in this file, so each handle type must be instantiated here; another one
// needs its own line or its users will not link. Sequence.h is included because Me() casts to the
// complete type.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

} // namespace engine
