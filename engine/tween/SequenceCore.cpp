/*
 * Keeps a list of tweens and callbacks with their start times and plays them as one tween. The
 * building methods fill the list and stretch the duration, and refuse once the sequence is killed,
 * started or locked. Render turns a loop and a time into an eased position, RenderChildren walks
 * the list in the direction of travel, and RenderItem moves one part. Callbacks can act on the
 * sequence while it is being walked, so the walks check after each part whether they are still
 * current.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

SequenceCore::SequenceCore() {
    isSequence = true;
    // A sequence plays its parts at their own pace unless an ease is set on it.
    ease = Ease::Linear;
}

bool SequenceCore::CanChange(std::string_view what) const {
    const char* why = nullptr;
    if (killed)
        why = " after it was killed";
    else if (started)
        why = " once it has started";
    else if (locked)
        why = " once it is inside another sequence";
    if (!why) return true;
    Log::Warning("Tween sequence: cannot " + std::string(what) + why);
    return false;
}

bool SequenceCore::Place(double atTime, const std::shared_ptr<TweenCore>& tween, bool setsJoinPoint) {
    if (!CanChange("add a tween")) return false;
    const char* refusal = nullptr;
    if (!tween)
        refusal = "an empty tween handle";
    else if (tween.get() == this)
        refusal = "a sequence into itself";
    else if (tween->killed)
        refusal = "a tween that was killed";
    else if (tween->locked)
        refusal = "a tween that is already in a sequence";
    else if (tween->started || tween->rendered)
        refusal = "a tween that has already started";
    if (refusal) {
        Log::Warning(std::string("Tween sequence: cannot add ") + refusal);
        return false;
    }
    // Loops and speed are settled before FullDuration is read below, because the part needs a
    // finite length in seconds.
    if (tween->IsInfinite()) {
        Log::Warning("Tween sequence: a tween inside a sequence cannot loop forever; it plays once");
        tween->loops = 1;
    }
    if (tween->speedBased) {
        Log::Warning(
            "Tween sequence: a tween inside a sequence cannot be speed-based; its value is taken as seconds");
        tween->speedBased = false;
    }
    tween->Extras().parent = this;
    // Locking stops the tween from being placed in a second sequence, and a nested sequence from
    // being changed after its length was counted.
    tween->locked = true;
    tween->playing = true;
    const double start = std::max(0.0, atTime);
    // A tween of 1 second with a 0.5 second delay placed at 2 ends at 3.5, and its join point is
    // 2.5.
    const double length = std::max(0.0, static_cast<double>(tween->delay)) + tween->FullDuration();
    items.push_back(Item{start, tween, nullptr, false});
    SetDuration(std::max(duration, start + length));
    if (setsJoinPoint) joinPoint = start + std::max(0.0, static_cast<double>(tween->delay));
    // The part's lifetime links are copied to the sequence, so the death of an object a part
    // depends on reaches the whole timeline.
    if (const Object* written = tween->WrittenObject()) AddLink(LifeLink(*written));
    if (tween->hasLinks) {
        AddLink(tween->extras->targetLink);
        for (const LifeLink& link : tween->extras->links)
            AddLink(link);
    }
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Place(duration, tween, true);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    // The join point stays put, so several joins in a row start together.
    return Place(joinPoint, tween, false);
}

bool SequenceCore::Insert(double atTime, const std::shared_ptr<TweenCore>& tween) {
    return Place(atTime, tween, true);
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("add an interval")) return;
    // Taken before the duration grows: with 2 seconds built and a 1 second pause added, Join
    // starts at 2 and Append at 3.
    joinPoint = duration;
    SetDuration(duration + std::max(0.0, seconds));
}

void SequenceCore::PrependInterval(double seconds) {
    if (!CanChange("add an interval")) return;
    const double shift = std::max(0.0, seconds);
    for (Item& item : items)
        item.start += shift;
    joinPoint += shift;
    SetDuration(duration + shift);
}

void SequenceCore::InsertCallback(double atTime, std::function<void()> callback) {
    if (!CanChange("add a callback")) return;
    const double at = std::max(0.0, atTime);
    items.push_back(Item{at, nullptr, std::move(callback), false});
    // A callback past the end lengthens the timeline. The join point is not moved, so a Join after
    // it still pairs with the earlier part.
    SetDuration(std::max(duration, at));
}

void SequenceCore::Render(int loop, double timeInLoop, bool callbacks) {
    if (loop != renderedLoop) {
        // A restarting loop begins from the start values; a yoyo loop turns round where it is.
        if (renderedLoop >= 0 && loopType != LoopType::Yoyo) {
            const unsigned before = serial;
            // Silently moves the parts to the edge where the new loop begins: the start when
            // looping forward, the end when going back. Callbacks stay off, as this jump is not
            // playback.
            RenderChildren(loop > renderedLoop ? 0.0 : duration, false);
            if (killed || serial != before) return;
        }
        // Rearmed after the silent pass, which marks callbacks as fired without running them.
        for (Item& item : items)
            item.fired = false;
        renderedLoop = loop;
    }
    const float ratio = LoopRatio(loop, timeInLoop);
    const double at = static_cast<double>(EasedRatio(ratio)) * duration;
    RenderChildren(at, callbacks);
}

void SequenceCore::RenderChildren(double at, bool callbacks) {
    const bool forward = at >= lastAt;
    lastAt = at;
    // A nested pass raises the counter, which tells this one that its position is out of date and
    // it must stop.
    const unsigned mine = ++childSerial;
    if (forward) {
        for (size_t i = 0; i < items.size(); ++i) {
            RenderItem(items[i], at, true, callbacks);
            if (killed || childSerial != mine) return;
        }
    } else {
        // Going backwards, the earlier part writes last, so when two parts drive the same property
        // its value wins again.
        for (size_t i = items.size(); i-- > 0;) {
            RenderItem(items[i], at, false, callbacks);
            if (killed || childSerial != mine) return;
        }
    }
}

void SequenceCore::RenderItem(Item& item, double at, bool forward, bool callbacks) {
    if (item.tween) {
        TweenCore& tween = *item.tween;
        // Going backwards, a tween that was not reached has no captured start to return to.
        if (tween.killed || (!forward && !tween.started)) return;
        // The part gets time counted from its own place: position 3 with a start of 2 is local
        // time 1.
        tween.GotoLocal(at - item.start, callbacks);
        return;
    }
    if (item.fired) return;
    const bool reached = forward ? item.start <= at + TimeEpsilon : item.start >= at - TimeEpsilon;
    if (!reached) return;
    // Set before the call, so a callback that moves the timeline cannot run itself a second time.
    item.fired = true;
    if (callbacks) Fire(item.callback);
}

void SequenceCore::OnFinished(bool abandon) {
    for (Item& item : items) {
        if (!item.tween) continue;
        if (abandon)
            item.tween->Abandon();
        else
            item.tween->Finish(false);
    }
}

void SequenceCore::OnRewound() {
    for (Item& item : items)
        item.fired = false;
    // -1 means no loop has been rendered, so the next Render skips the silent jump.
    renderedLoop = -1;
}

void SequenceCore::ReleaseFunctions() {
    TweenCore::ReleaseFunctions();
    for (Item& item : items)
        if (item.tween) item.tween->ReleaseFunctions();
    // Cleared last, since the loop above still needs the parts; this drops the sequence's hold on
    // them.
    items.clear();
}

} // namespace engine::detail
