/*
 * Gates and clamps haptic calls, then forwards them to the installed back end. The static calls
 * work on the current engine's Haptics, which keeps its own copy of the continuous haptic's state,
 * so the getters answer without asking the back end. A start sets the end time, updates need a
 * running haptic, and a stop or the per-frame check clears the flag.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

Haptics::Haptics()
    : hook(FramePhase::Routines, [this] { CheckContinuousEnd(); }),
      backend(std::make_unique<RecordingHapticsBackend>()) {}

Haptics& Haptics::Current() {
    return Engine::Current().Get<Haptics>();
}

void Haptics::CheckContinuousEnd() {
    // The end time was taken from the same clock; a hair of float rounding still counts as reached.
    if (continuous && Time::UnscaledElapsed() >= continuousEnd - 1e-6) {
        // Cleared first, so the end is reported once per start and a back end that queries Haptics
        // during the call already sees it stopped.
        continuous = false;
        backend->ContinuousEnded();
    }
}

void Haptics::PlayPreset(HapticTypes type) {
    auto& self = Current();
    if (!self.active || type == HapticTypes::None) return;
    self.backend->PlayPreset(type);
}

void Haptics::PlayTransient(float intensity, float sharpness, bool allowFallback) {
    auto& self = Current();
    if (!self.active) return;
    self.backend->PlayTransient(Mathf::Clamp01(intensity), Mathf::Clamp01(sharpness), allowFallback);
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration, bool allowFallback) {
    auto& self = Current();
    if (!self.active) return;
    duration = std::max(0.0f, duration);
    // A zero or negative duration still reaches the back end as a start of length 0, but nothing
    // counts as running: later updates are dropped and no end is reported.
    self.continuous = duration > 0.0f;
    self.continuousIntensity = Mathf::Clamp01(intensity);
    self.continuousSharpness = Mathf::Clamp01(sharpness);
    // Started at 10.0 unscaled seconds with a duration of 0.5, it ends in the first check at 10.5
    // or later.
    self.continuousEnd = Time::UnscaledElapsed() + duration;
    self.backend->StartContinuous(self.continuousIntensity, self.continuousSharpness, duration,
                                  allowFallback);
}

void Haptics::UpdateContinuous(float intensity, float sharpness) {
    auto& self = Current();
    if (!self.active || !self.continuous) return;
    self.continuousIntensity = Mathf::Clamp01(intensity);
    self.continuousSharpness = Mathf::Clamp01(sharpness);
    self.backend->UpdateContinuous(self.continuousIntensity, self.continuousSharpness);
}

void Haptics::StopContinuous() {
    auto& self = Current();
    // Also keeps CheckContinuousEnd from reporting a natural end after the stop.
    self.continuous = false;
    self.backend->StopContinuous();
}

void Haptics::StopAll() {
    auto& self = Current();
    self.continuous = false;
    self.backend->StopAll();
}

void Haptics::Vibrate() {
    auto& self = Current();
    if (!self.active) return;
    self.backend->Vibrate();
}

void Haptics::SetHapticsActive(bool value) {
    Current().active = value;
}

bool Haptics::HapticsActive() {
    return Current().active;
}

bool Haptics::IsContinuousPlaying() {
    return Current().continuous;
}

float Haptics::ContinuousIntensity() {
    auto& self = Current();
    // The stored value is not reset when the haptic ends, so the flag decides whether it still
    // counts.
    return self.continuous ? self.continuousIntensity : 0.0f;
}

float Haptics::ContinuousSharpness() {
    auto& self = Current();
    return self.continuous ? self.continuousSharpness : 0.0f;
}

float Haptics::ContinuousTimeLeft() {
    auto& self = Current();
    if (!self.continuous) return 0.0f;
    // The end time can pass before the next per-frame check clears the flag; the max keeps the
    // result from going negative in between.
    return static_cast<float>(std::max(0.0, self.continuousEnd - Time::UnscaledElapsed()));
}

void Haptics::SetBackend(std::unique_ptr<IHapticsBackend> replacement) {
    auto& self = Current();
    // The previous back end is destroyed here, so references from Backend() and pointers from
    // Recorder() must not be kept across this call.
    self.backend = replacement ? std::move(replacement) : std::make_unique<RecordingHapticsBackend>();
}

IHapticsBackend& Haptics::Backend() {
    return *Current().backend;
}

RecordingHapticsBackend* Haptics::Recorder() {
    return dynamic_cast<RecordingHapticsBackend*>(Current().backend.get());
}

} // namespace engine
