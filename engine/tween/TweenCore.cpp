#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {
// Runs a caller's function; what it throws is logged as "<what> failed..." and goes no further.
template <class Fn>
void CallLogged(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed with an unknown exception");
    }
}
} // namespace

namespace {
// A tween of no kind, to read where each flag sits in flagBits.
class FlagProbe final : public TweenCore {
    void Render(int, double, bool) override {}
};

template <class Set>
uint32_t BitsOf(Set set) {
    FlagProbe probe;
    probe.flagBits = 0;
    set(probe);
    return probe.flagBits;
}

// The flags `set` names, which must be on, and those `clear` names, which must be off.
template <class Set, class Clear>
TweenCore::FlagMask MaskOf(Set set, Clear clear) {
    const uint32_t on = BitsOf(set);
    return {on | BitsOf(clear), on};
}

void PlainOn(TweenCore& t) {
    t.started = t.delayDone = t.rendered = true;
}
void PlainOff(TweenCore& t) {
    t.hasCallbacks = t.completed = t.isSequence = true;
}
} // namespace

const TweenCore::FlagMasks& TweenCore::Masks() {
    static const FlagMasks masks{
        MaskOf(PlainOn, PlainOff),
        MaskOf(
            [](TweenCore& t) {
                PlainOn(t);
                t.playing = true;
            },
            [](TweenCore& t) {
                PlainOff(t);
                t.killed = t.locked = t.targetGone = t.hasLinks = t.fresh = true;
            }),
        BitsOf([](TweenCore& t) { t.unscaled = true; }),
        BitsOf([](TweenCore& t) { t.killed = t.locked = true; }),
    };
    return masks;
}

TweenExtras& TweenCore::Extras() {
    if (!extras) extras = std::make_unique<TweenExtras>();
    return *extras;
}

void TweenCore::SetEaseParams(float param1, float param2) {
    if (!extras && std::isnan(param1) && std::isnan(param2)) return;
    Extras().easeParam1 = param1;
    extras->easeParam2 = param2;
}

bool TweenCore::HasDeadLink() const {
    if (!hasLinks) return false;
    if (extras->targetLink.Dead()) return true;
    for (const LifeLink& link : extras->links)
        if (link.Dead()) return true;
    return false;
}

void TweenCore::AddLink(const LifeLink& link) {
    if (!link.Linked()) return;
    Extras().links.push_back(link);
    hasLinks = true;
}

void TweenCore::SetTargetLink(const LifeLink& link) {
    Extras().targetLink = link;
    hasLinks = hasLinks || link.Linked();
}

double TweenCore::FullDuration() const {
    if (IsInfinite()) return std::numeric_limits<double>::infinity();
    return std::max(0.0, duration) * loops;
}

void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    // A copy, so a callback may replace or release its own slot while it runs.
    std::function<void()> call = fn;
    CallLogged("Tween callback", call);
}

float TweenCore::EasedRatioOf(float ratio) const {
    if (ease == Ease::Custom) {
        if (extras && extras->customEase && *extras->customEase) return (*extras->customEase)(ratio);
        return ratio;
    }
    return EvaluateEase(ease, ratio, EaseParam1(), EaseParam2());
}

void TweenCore::StartIfNeeded() {
    if (started) return;
    started = true;
    delayDone = true;
    Startup();
    if (hasCallbacks) Fire(extras->onStart);
}

bool TweenCore::SetFrom(const TweenValue*, bool, bool) {
    return false;
}

void TweenCore::Advance(double deltaSeconds) {
    if (EndIfLinkDead() || PlainStep(deltaSeconds)) return;
    AdvanceLive(deltaSeconds);
}

void TweenCore::AdvanceLive(double deltaSeconds) {
    if (!delayDone) {
        delayElapsed += deltaSeconds;
        if (delayElapsed < delay - TimeEpsilon) return;
        deltaSeconds = std::max(0.0, delayElapsed - delay);
        delayDone = true;
    }
    if (!started) {
        StartIfNeeded();
        if (killed) return;
    }
    GotoPosition(position + deltaSeconds, true);
    if (completed && autoKill && !killed) Finish(true);
}

void TweenCore::GotoPosition(double target, bool callbacks) {
    const bool infinite = IsInfinite();
    const double full = FullDuration();
    if (!(target > 0.0)) target = 0.0;
    if (!infinite && target >= full - TimeEpsilon) target = full;
    if (rendered && target == position) return;

    const unsigned mine = ++serial;
    auto bail = [&] { return serial != mine || killed; };
    const bool forward = !rendered || target >= position;
    position = target;
    rendered = true;

    // Loops finished at the target, and the loop and time in it to show. A target exactly on a boundary
    // shows the end of the loop just finished, so the end value is always seen.
    int doneLoops = 0;
    int loop = 0;
    double inLoop = 0.0;
    // Most steps move within the loop the last one finished in: then the loop is known and the divisions
    // below are not needed. Well inside the loop (clear of both ends by twice the epsilon) the general
    // case gives the same loop and the same time in it.
    const double inCurrent = target - completedLoops * duration;
    if (forward && duration > TimeEpsilon && (infinite || completedLoops < loops) &&
        inCurrent > 2 * TimeEpsilon && duration - inCurrent > 2 * TimeEpsilon) {
        doneLoops = loop = completedLoops;
        inLoop = inCurrent;
    } else if (duration <= TimeEpsilon) {
        doneLoops = infinite ? completedLoops + 1 : loops;
        loop = std::max(0, doneLoops - 1);
        inLoop = std::max(0.0, duration);
    } else {
        doneLoops = static_cast<int>(std::floor((target + TimeEpsilon) / duration));
        if (!infinite) doneLoops = std::min(doneLoops, loops);
        loop = static_cast<int>(std::floor(target / duration));
        inLoop = target - loop * duration;
        if (loop > 0 && inLoop < TimeEpsilon) {
            --loop;
            inLoop = duration;
        }
        if (duration - inLoop < TimeEpsilon) inLoop = duration;
        if (!infinite && loop >= loops) {
            loop = loops - 1;
            inLoop = duration;
        }
    }

    if (forward && RendersEachLoop()) {
        // A sequence plays out every loop it passes, so the callbacks inside each loop run.
        while (completedLoops < doneLoops && completedLoops < loop) {
            Render(completedLoops, duration, callbacks);
            if (bail()) return;
            ++completedLoops;
            if (callbacks && hasCallbacks) Fire(extras->onStepComplete);
            if (bail()) return;
        }
    }
    Render(loop, inLoop, callbacks);
    if (bail()) return;
    if (callbacks && hasCallbacks) {
        Fire(extras->onUpdate);
        if (bail()) return;
    }
    if (forward) {
        while (completedLoops < doneLoops) {
            ++completedLoops;
            if (callbacks && hasCallbacks) Fire(extras->onStepComplete);
            if (bail()) return;
        }
    } else {
        completedLoops = std::min(completedLoops, doneLoops);
        if (target < full) completed = false;
    }
    if (!infinite && forward && completedLoops >= loops && !completed) {
        completed = true;
        if (callbacks && hasCallbacks) Fire(extras->onComplete);
        if (completed) NotifyEnd();
    }
}

void TweenCore::GotoLocal(double local, bool callbacks) {
    if (local < delay - TimeEpsilon) {
        if (!started) return;
        // Played backwards past its start: it shows its start values again.
        GotoPosition(0.0, false);
        return;
    }
    if (!started) {
        StartIfNeeded();
        if (killed) return;
    }
    GotoPosition(std::max(0.0, local - delay), callbacks);
}

void TweenCore::Complete() {
    if (killed || completed || EndIfLinkDead()) return;
    StartIfNeeded();
    if (killed) return;
    if (!IsInfinite()) {
        GotoPosition(FullDuration(), true);
        return;
    }
    const double end = duration > TimeEpsilon ? (completedLoops + 1) * duration : position;
    GotoPosition(end, true);
    if (killed || completed) return;
    completed = true;
    if (hasCallbacks) Fire(extras->onComplete);
    if (completed) NotifyEnd();
}

void TweenCore::CompleteAndEnd() {
    Complete();
    if (completed && autoKill) Finish(true);
}

void TweenCore::Finish(bool callbacks) {
    if (killed) return;
    if (callbacks && LinkDead()) callbacks = false;
    killed = true;
    playing = false;
    if (callbacks && hasCallbacks) Fire(extras->onKill);
    NotifyEnd();
    OnFinished(false);
}

void TweenCore::NotifyEnd() {
    if (!extras || extras->endListeners.empty()) return;
    auto listeners = std::move(extras->endListeners);
    extras->endListeners.clear();
    for (auto& listener : listeners)
        CallLogged("Tween end listener", [&] { listener(completed); });
}

void TweenCore::Abandon() {
    killed = true;
    playing = false;
    manager = nullptr;
    if (extras) extras->endListeners.clear();
    OnFinished(true);
}

void TweenCore::Rewind(bool andPlay) {
    if (killed || EndIfLinkDead()) return;
    if (started) GotoPosition(0.0, false);
    OnRewound();
    completed = false;
    completedLoops = 0;
    delayElapsed = 0.0;
    delayDone = delay <= 0.0;
    playing = andPlay;
}

void TweenCore::ReleaseFunctions() {
    if (!extras) return;
    extras->onStart = nullptr;
    extras->onUpdate = nullptr;
    extras->onStepComplete = nullptr;
    extras->onComplete = nullptr;
    extras->onKill = nullptr;
    extras->customEase.reset();
}

} // namespace engine::detail
