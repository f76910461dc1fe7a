#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTraits.h"

namespace engine {

// How a looping tween begins its next loop: Restart jumps back to the start, Yoyo plays the loop backwards
// (the ease mirrored), Incremental starts where the last loop ended and moves by the same change again.
// Sequences treat Incremental as Restart.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

class TweenManager;

namespace detail {

// Times closer than this count as equal, so sums of float frame steps land on tween boundaries.
inline constexpr double TimeEpsilon = 1e-5;

// A weak view of an object's lifetime, cheap to test every frame (one read of the life table). An empty
// link is bound to nothing and never reads dead.
struct LifeLink {
    WeakLife life;

    LifeLink() = default;
    explicit LifeLink(const Object& object) : life(object.Lifetime()) {}
    bool Linked() const { return !life.Empty(); }
    bool Dead() const { return Linked() && !life.IsAlive(); }
};

class SequenceCore;

// The parts most tweens never set, kept out of line so a plain tween stays small and its step touches
// little memory.
struct TweenExtras {
    TweenId id;
    LifeLink targetLink;         // the target's life, when the target is an engine Object
    std::vector<LifeLink> links; // owners, and for a sequence the links of everything inside it
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::vector<std::function<void(bool completed)>> endListeners;
    std::shared_ptr<const std::function<float(float)>> customEase;
    SequenceCore* parent = nullptr; // the sequence it is inside
    float easeParam1 = std::numeric_limits<float>::quiet_NaN();
    float easeParam2 = std::numeric_limits<float>::quiet_NaN();
};

class TweenCore;

// A kind's plain step (see TweenCore::PlainStep) with its value type known: no virtual call.
// Called only when the tween's flags match TweenCore::Masks().plain.
using PlainStepFn = bool (*)(TweenCore& core, double deltaSeconds);

// The timeline shared by every kind of tween: delay, loops, ease, callbacks and the end of its life.
// Subclasses capture their start values in Startup and write their value in Render. A tween that writes a
// transform watches it (Transform::Watch), and the transform's end is the tween's. The handles in
// Tween.h are the public face; this type is an implementation detail.
class TweenCore : public TransformWatcher {
public:
    TweenCore() : flagBits(0) { playing = autoKill = fresh = true; }
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // --- read by few steps: the delay, the creation frame, the links to the world around
    double delayElapsed = 0.0;
    TweenManager* manager = nullptr; // null once the manager is gone
    std::unique_ptr<TweenExtras> extras;
    // The frame it was made in, its low 32 bits (only compared with the current frame's, for equality).
    int32_t createdFrame = 0;
    float delay = 0.0f; // seconds (given as a float)
    // 1 / duration (0 for a loop too short to divide by), kept by SetDuration: a step multiplies by it.
    float inverseDuration = 0.0f;

    // --- read by every step: together at the end, where the kind's own values follow (see HotBegin)
    int completedLoops = 0;
    PlainStepFn plainStep = &RenderedPlainStep; // the kind's typed plain step, or one through Render
    const void* target = nullptr;               // what KillByTarget and IsTweeningTarget compare with
    double position = 0.0;                      // seconds past the delay, loops included
    double duration = 0.0; // seconds of one loop; for a speed-based tween the speed until it starts
    int loops = 1;         // -1: forever
    unsigned serial = 0;   // bumped by every move, so a callback that moves the tween ends the outer move
    // The flags, also readable as one word (flagBits), so the frame step tests all it needs at once.
    // All off when made but playing, autoKill and fresh (see the constructor).
    union {
        struct {
            bool playing : 1;
            bool autoKill : 1;
            bool unscaled : 1;
            bool speedBased : 1;
            bool relative : 1;
            bool snapping : 1;
            bool isSequence : 1;
            bool locked : 1;       // inside a sequence: the timing can no longer change
            bool hasLinks : 1;     // extras holds a target link or links
            bool hasCallbacks : 1; // extras holds a callback (OnStart, OnUpdate, ...)
            // The object it writes was released (typed tweens, told by the object itself): it is over.
            bool targetGone : 1;
            bool fresh : 1; // not stepped yet since the frame it was made in (see createdFrame)
            bool delayDone : 1;
            bool started : 1;  // start values captured and OnStart called
            bool captured : 1; // start and end values taken (at the start, or by From)
            bool rendered : 1; // a value was written at least once
            bool completed : 1;
            bool killed : 1;
        };
        uint32_t flagBits;
    };
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;

    // Masks of flagBits and the values under them. Plain: a running timeline with no callbacks, not a
    // sequence, whose values were captured and written once (what PlainStep needs). Frame: also playing,
    // alive, not inside a sequence, with no link to check and not made this frame (what the manager's
    // step tests before it goes straight to the plain step).
    struct FlagMask {
        uint32_t mask = 0;
        uint32_t want = 0;
        bool Matches(uint32_t bits) const { return (bits & mask) == want; }
    };
    struct FlagMasks {
        FlagMask plain;
        FlagMask frame;
        uint32_t unscaled = 0; // the unscaled flag
        uint32_t leaving = 0;  // killed or locked: it leaves the manager's list
    };
    // Worked out on first use (a static initialised later could be read as all-zero masks, which every
    // tween would match).
    static const FlagMasks& Masks();

    // Where the fields a step reads begin; with the kind's values they take up to HotBytes from there.
    const char* HotBegin() const { return reinterpret_cast<const char*>(&completedLoops); }
    static constexpr int HotBytes = 96;

    TweenExtras& Extras();
    // Every change of the duration goes through here, so its inverse stays in step.
    void SetDuration(double seconds) {
        duration = seconds;
        inverseDuration = seconds > TimeEpsilon ? static_cast<float>(1.0 / seconds) : 0.0f;
    }
    // The sequence it is inside (locked tells the same), or null.
    SequenceCore* Parent() const { return extras ? extras->parent : nullptr; }
    // The ease's parameters (NaN: the ease's default); kept with the extras, made only when one is set.
    float EaseParam1() const { return extras ? extras->easeParam1 : std::numeric_limits<float>::quiet_NaN(); }
    float EaseParam2() const { return extras ? extras->easeParam2 : std::numeric_limits<float>::quiet_NaN(); }
    void SetEaseParams(float param1, float param2);
    bool HasDeadLink() const;
    // A tween whose target or owner is gone is over: nothing of it (setter, callbacks, not even OnKill)
    // is called again, whichever way it is reached. Each entry point below asks this first.
    bool LinkDead() const { return targetGone || (hasLinks && HasDeadLink()); }
    // Ends it silently when its link is dead (its end listeners still hear it); true when it did.
    bool EndIfLinkDead() {
        if (!LinkDead()) return false;
        Finish(false);
        return true;
    }
    void AddLink(const LifeLink& link);
    void SetTargetLink(const LifeLink& link);
    double FullDuration() const;
    bool IsInfinite() const { return loops < 0; }

    // One frame of a tween that is not inside a sequence: delay, then the timeline; kills it when it
    // completes (unless auto-kill is off).
    void Advance(double deltaSeconds);
    // Advance for a tween whose links were checked and whose PlainStep declined just before (the
    // manager's step).
    void AdvanceLive(double deltaSeconds);
    // The plain step of a running tween with no callbacks, well inside its current loop: what
    // GotoPosition does there (the loop is the current one, nothing completes), without the rest. False
    // when the step needs AdvanceLive.
    bool PlainStep(double deltaSeconds) {
        return Masks().plain.Matches(flagBits) && PlainStepChecked(deltaSeconds);
    }
    // PlainStep once its flags are known to match the plain mask.
    bool PlainStepChecked(double deltaSeconds) { return plainStep(*this, deltaSeconds); }
    // The plain step of a kind with no typed one: the value is written by Render.
    static bool RenderedPlainStep(TweenCore& core, double deltaSeconds) {
        double inLoop = 0.0;
        if (!core.EnterPlainStep(deltaSeconds, inLoop)) return false;
        core.Render(core.completedLoops, inLoop, true);
        return true;
    }
    // The timeline part of a plain step whose flags match the plain mask: true when it applies, and then the
    // position has moved and inLoop is the time in the current loop to show. Inline for the kinds' typed
    // steps.
    bool EnterPlainStep(double deltaSeconds, double& inLoop) {
        if (!(deltaSeconds > 0.0) || !(duration > TimeEpsilon) || (loops >= 0 && completedLoops >= loops))
            return false;
        const double to = position + deltaSeconds;
        const double inCurrent = to - completedLoops * duration;
        if (!(inCurrent > 2 * TimeEpsilon && duration - inCurrent > 2 * TimeEpsilon)) return false;
        ++serial;
        position = to;
        inLoop = inCurrent;
        return true;
    }
    // Puts the timeline at this many seconds past the delay, calling the callbacks when asked.
    void GotoPosition(double target, bool callbacks);
    // Inside a sequence: local seconds from the tween's place in the sequence, delay included.
    void GotoLocal(double local, bool callbacks);
    // Jumps to the end and calls OnComplete; a tween that loops forever ends its current loop.
    void Complete();
    // Complete(), then the end of its life unless auto-kill is off: what completing it by hand does.
    void CompleteAndEnd();
    // Ends the tween: OnKill when callbacks are wanted, then the end listeners not yet told (they are
    // told at completion, or here).
    void Finish(bool callbacks);
    // Marks it and everything inside it dead, calling nothing at all (the manager is going away).
    void Abandon();
    // Back to the start of the timeline (the start values, delay to run again), optionally paused.
    void Rewind(bool andPlay);
    // Drops the getter, setter and callbacks once the manager no longer holds it.
    virtual void ReleaseFunctions();
    // The engine object the tween writes to, when it watches it itself rather than through a link; a
    // sequence holding the tween links to it.
    virtual const Object* WrittenObject() const { return nullptr; }
    // The transform it watches is being released: the tween is over and must not touch it again.
    void TransformGone() final {
        targetGone = true;
        OnTransformGone();
    }

    // Starts it when reached for the first time: captures start values, then OnStart.
    void StartIfNeeded();
    // From(): takes the current value as the end and starts at the given value (or the end value given at
    // creation when null); false when the value does not fit this kind of tween.
    virtual bool SetFrom(const TweenValue* value, bool fromRelative, bool setNow);

    // The default ease inline (most tweens keep it): typed tweens call it every step.
    float EasedRatio(float ratio) const {
        if (ease == Ease::OutQuad) return OutQuadEase(ratio);
        return EasedRatioOf(ratio);
    }
    float EasedRatioOf(float ratio) const;
    // Progress through a loop for a time well inside it (a plain step's), where nothing needs clamping;
    // within a rounding of LoopRatio, which divides so that a loop's ends are exact.
    float InnerLoopRatio(int loop, double timeInLoop) const {
        double ratio = timeInLoop * inverseDuration;
        if (loopType == LoopType::Yoyo && (loop & 1)) ratio = 1.0 - ratio;
        return static_cast<float>(ratio);
    }
    void Fire(const std::function<void()>& fn);
    void NotifyEnd();

protected:
    virtual void Startup() {}
    virtual void Render(int loop, double timeInLoop, bool callbacks) = 0;
    virtual bool RendersEachLoop() const { return false; }
    virtual void OnFinished(bool /*abandon*/) {}
    // After a rewind: a sequence forgets which of its callbacks already ran.
    virtual void OnRewound() {}
    // The watched transform went: drop what points at it.
    virtual void OnTransformGone() {}
    // Progress through loop `loop` with the yoyo direction applied, before the ease.
    float LoopRatio(int loop, double timeInLoop) const {
        double ratio = duration > TimeEpsilon ? timeInLoop / duration : 1.0;
        ratio = ratio < 0.0 ? 0.0 : (ratio > 1.0 ? 1.0 : ratio);
        if (loopType == LoopType::Yoyo && (loop & 1)) ratio = 1.0 - ratio;
        return static_cast<float>(ratio);
    }
};

} // namespace detail
} // namespace engine
