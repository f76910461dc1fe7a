#pragma once

#include <vector>

#include "engine/haptics/IHapticsBackend.h"

namespace engine {

// What a haptic call did, as the recording back end keeps it.
enum class HapticEventKind {
    Preset,
    Transient,
    ContinuousStart,
    ContinuousUpdate,
    ContinuousStop,
    ContinuousEnd, // ran out after its duration
    Vibrate,
    StopAll,
};

struct HapticEvent {
    HapticEventKind kind;
    HapticTypes type = HapticTypes::None; // Preset only
    float intensity = 0.0f;
    float sharpness = 0.0f;
    float duration = 0.0f; // ContinuousStart only
    bool allowFallback = false;
    double time = 0.0; // game seconds (Time::Elapsed) of the call
    long frame = 0;

    // Felt by the player: presets, transients, continuous starts and plain vibrations.
    bool IsPlayed() const {
        return kind == HapticEventKind::Preset || kind == HapticEventKind::Transient ||
               kind == HapticEventKind::ContinuousStart || kind == HapticEventKind::Vibrate;
    }
};

// The back end in use until another is installed: keeps every call in order, for tests and tools.
class RecordingHapticsBackend : public IHapticsBackend {
public:
    void PlayPreset(HapticTypes type) override;
    void PlayTransient(float intensity, float sharpness, bool allowFallback) override;
    void StartContinuous(float intensity, float sharpness, float duration, bool allowFallback) override;
    void UpdateContinuous(float intensity, float sharpness) override;
    void StopContinuous() override;
    void ContinuousEnded() override;
    void Vibrate() override;
    void StopAll() override;

    const std::vector<HapticEvent>& Events() const { return events; }
    // Only what was felt (see HapticEvent::IsPlayed).
    std::vector<HapticEvent> Played() const;
    // The preset kinds played, in order.
    std::vector<HapticTypes> PlayedPresets() const;
    void Clear() { events.clear(); }

private:
    void Add(HapticEvent event);
    std::vector<HapticEvent> events;
};

} // namespace engine
