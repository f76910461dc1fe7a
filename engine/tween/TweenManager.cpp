#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

TweenManager::TweenManager(ManualStepping) {}

TweenManager::~TweenManager() {
    hook.Reset();
    // Handles may outlive the manager: they read "killed" from now on, and nothing more is called.
    for (auto* list : {&active, &pending})
        for (auto& core : *list)
            if (core && !core->locked) {
                core->Abandon();
                core->ReleaseFunctions();
            }
}

long TweenManager::CurrentFrame() const {
    return frameClock ? frameClock() : stepCount;
}

void TweenManager::SetFrameClock(std::function<long()> clock) {
    frameClock = std::move(clock);
}

Tween TweenManager::Register(std::shared_ptr<detail::TweenCore> core) {
    core->manager = this;
    core->createdFrame = static_cast<int32_t>(CurrentFrame());
    core->fresh = true;
    if (!core->isSequence) {
        core->ease = defaultEase;
        core->SetEaseParams(defaultParam1, defaultParam2);
    }
    (stepping ? pending : active).push_back(core);
    return Tween(std::move(core));
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return To([from] { return from; },
              [onValue = std::move(onValue)](const float& value) {
                  if (onValue) onValue(value);
              },
              to, duration);
}

Tween TweenManager::Rotate(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                           const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Register(std::make_shared<detail::RotateTween<>>(eulerDegrees, duration, mode, std::move(getter),
                                                            std::move(setter)));
}

Sequence TweenManager::NewSequence() {
    auto made = std::make_shared<detail::SequenceCore>();
    Register(made);
    return Sequence(std::move(made));
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    if (stepping) {
        Log::Error("TweenManager: Step was called from inside a tween step; ignored");
        return;
    }
    stepping = true;
    ++stepCount;
    const long frame = CurrentFrame();
    const double scaled = deltaTime;
    const double unscaled = unscaledDeltaTime;
    const double deltas[2] = {scaled, unscaled};

    // One pass steps and compacts: survivors slide down over the dead, in order.
    const size_t count = active.size();
    // Where the values a tween writes sit in its target: a transform's local values (a guess for other
    // targets; it only steers a prefetch).
    const int targetHotBegin = Transform::LocalValuesBegin;
    const int targetHotEnd = Transform::LocalValuesEnd;
    const detail::TweenCore::FlagMasks& masks = detail::TweenCore::Masks();
    const detail::TweenCore::FlagMask frameFlags = masks.frame;
    const uint32_t unscaledBit = masks.unscaled;
    const uint32_t leavingBits = masks.leaving;
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // Fetch ahead so large counts cost the same per tween: the fields a step reads of the core 16
        // ahead, and what the core 8 ahead writes (its target: a transform's local values lie past its
        // component header). Slots past i are untouched yet (tweens made during the step wait in
        // `pending`, compaction only writes below i) and each holds a living core, fetched 8 steps ago
        // when it was 16 ahead; a prefetch never faults anyway.
        if (i + 16 < count) {
            const char* hot = active[i + 16]->HotBegin();
            for (int at = 0; at < detail::TweenCore::HotBytes; at += 48)
                __builtin_prefetch(hot + at);
            __builtin_prefetch(hot + detail::TweenCore::HotBytes - 1);
            // As an integer: the target may be null.
            const auto target = reinterpret_cast<uintptr_t>(active[i + 8]->target);
            __builtin_prefetch(reinterpret_cast<const void*>(target + targetHotBegin));
            __builtin_prefetch(reinterpret_cast<const void*>(target + targetHotEnd - 1));
        }
        detail::TweenCore* core = active[i].get();
        const uint32_t bits = core->flagBits;
        try {
            if (frameFlags.Matches(bits)) {
                // Playing, alive, nothing to check first: straight to the plain step.
                const double dt = deltas[(bits & unscaledBit) != 0];
                if (!core->PlainStepChecked(dt)) core->AdvanceLive(dt);
            } else if (!core->killed && !core->locked && !core->EndIfLinkDead() && core->playing) {
                double dt = core->unscaled ? unscaled : scaled;
                if (core->fresh) {
                    // Made earlier this frame: its first step moves it by 0.
                    if (core->createdFrame == static_cast<int32_t>(frame))
                        dt = 0.0;
                    else
                        core->fresh = false;
                }
                if (!core->PlainStep(dt)) core->AdvanceLive(dt);
            }
        } catch (const std::exception& e) {
            // A getter or setter that throws cannot be stepped again; the others go on.
            Log::Error(std::string("Tween killed: its value could not be read or written: ") + e.what());
            core->Finish(false);
        } catch (...) {
            Log::Error("Tween killed: its value could not be read or written");
            core->Finish(false);
        }
        if (!(core->flagBits & leavingBits)) {
            if (kept != i) active[kept] = std::move(active[i]);
            ++kept;
        } else {
            // Inside a sequence now, or dead: the sequence or the handles keep it if anyone does.
            if (!core->locked) core->ReleaseFunctions();
            active[i].reset();
        }
    }
    active.resize(kept);
    for (auto& made : pending) {
        if (!made->killed && !made->locked)
            active.push_back(std::move(made));
        else if (!made->locked)
            made->ReleaseFunctions();
    }
    pending.clear();
    stepping = false;
}

template <class Fn>
void TweenManager::ForEachLive(Fn&& fn) const {
    for (auto* list : {&active, &pending})
        for (const auto& core : *list)
            if (core && !core->killed && !core->locked && !core->LinkDead()) fn(*core);
}

std::vector<std::shared_ptr<detail::TweenCore>>
TweenManager::Matching(const std::function<bool(detail::TweenCore&)>& match) const {
    // Collected first: acting on one may run callbacks that make or kill others.
    std::vector<std::shared_ptr<detail::TweenCore>> found;
    for (auto* list : {&active, &pending})
        for (const auto& core : *list)
            if (core && !core->killed && !core->locked && !core->LinkDead() && match(*core))
                found.push_back(core);
    return found;
}

namespace {
bool HasId(const detail::TweenCore& core, const TweenId& id) {
    return id.IsSet() && core.extras && core.extras->id == id;
}
bool HasTarget(const detail::TweenCore& core, const void* target) {
    return target && core.target == target;
}
int KillEach(const std::vector<std::shared_ptr<detail::TweenCore>>& found, bool complete) {
    int n = 0;
    for (const auto& core : found) {
        if (core->killed) continue;
        if (complete) core->Complete();
        core->Finish(true);
        ++n;
    }
    return n;
}
} // namespace

int TweenManager::KillById(const TweenId& id, bool complete) {
    return KillEach(Matching([&](detail::TweenCore& c) { return HasId(c, id); }), complete);
}

int TweenManager::KillByTargetAddress(const void* target, bool complete) {
    return KillEach(Matching([&](detail::TweenCore& c) { return HasTarget(c, target); }), complete);
}

int TweenManager::KillAll(bool complete) {
    return KillEach(Matching([](detail::TweenCore&) { return true; }), complete);
}

int TweenManager::CompleteById(const TweenId& id) {
    int n = 0;
    for (const auto& core : Matching([&](detail::TweenCore& c) { return HasId(c, id) && !c.completed; })) {
        if (core->killed) continue;
        core->CompleteAndEnd();
        ++n;
    }
    return n;
}

int TweenManager::SetPlaying(bool play, const std::function<bool(const detail::TweenCore&)>& match) {
    int n = 0;
    ForEachLive([&](detail::TweenCore& c) {
        if (c.playing != play && match(c)) {
            c.playing = play;
            ++n;
        }
    });
    return n;
}

int TweenManager::PlayById(const TweenId& id) {
    return SetPlaying(true, [&](const detail::TweenCore& c) { return HasId(c, id); });
}

int TweenManager::PauseById(const TweenId& id) {
    return SetPlaying(false, [&](const detail::TweenCore& c) { return HasId(c, id); });
}

int TweenManager::PlayAll() {
    return SetPlaying(true, [](const detail::TweenCore&) { return true; });
}

int TweenManager::PauseAll() {
    return SetPlaying(false, [](const detail::TweenCore&) { return true; });
}

bool TweenManager::AnyTweening(bool alsoPaused,
                               const std::function<bool(const detail::TweenCore&)>& match) const {
    bool found = false;
    ForEachLive([&](detail::TweenCore& c) {
        if (!c.completed && (alsoPaused || c.playing) && match(c)) found = true;
    });
    return found;
}

bool TweenManager::IsTweening(const TweenId& id, bool alsoPaused) const {
    return AnyTweening(alsoPaused, [&](const detail::TweenCore& c) { return HasId(c, id); });
}

bool TweenManager::IsTweeningTargetAddress(const void* target, bool alsoPaused) const {
    return AnyTweening(alsoPaused, [&](const detail::TweenCore& c) { return HasTarget(c, target); });
}

std::vector<Tween> TweenManager::TweensById(const TweenId& id) const {
    std::vector<Tween> out;
    for (auto& core : Matching([&](detail::TweenCore& c) { return HasId(c, id); }))
        out.emplace_back(core);
    return out;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    ForEachLive([&](detail::TweenCore&) { ++n; });
    return n;
}

void TweenManager::SetDefaultEase(Ease ease, float overshootOrAmplitude, float period) {
    if (ease == Ease::Unset || ease == Ease::Custom) ease = Ease::OutQuad;
    defaultEase = ease;
    defaultParam1 = overshootOrAmplitude;
    defaultParam2 = period;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    const long total = static_cast<long>(std::max(0, tweens)) + std::max(0, sequences);
    active.reserve(static_cast<size_t>(total));
    pending.reserve(static_cast<size_t>(std::max(16L, total / 4)));
}

void TweenManager::ResetDefaults() {
    SetDefaultEase(Ease::OutQuad);
}

} // namespace engine
