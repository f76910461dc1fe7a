/*
 * Logs haptic calls as events instead of driving a device. Each override fills in the fields its
 * kind uses and passes the event to Add, which stamps and appends it. Played and PlayedPresets
 * then filter that list, which grows until Clear is called.
 */
#include "engine/haptics/RecordingHapticsBackend.h"

#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace engine {

void RecordingHapticsBackend::Add(HapticEvent event) {
    // Without an engine there is no clock to read; the event is still kept, with time 0 and frame
    // 0.
    if (Engine::Exists()) {
        event.time = Time::Elapsed();
        event.frame = Time::FrameCount();
    }
    events.push_back(event);
}

void RecordingHapticsBackend::PlayPreset(HapticTypes type) {
    // Fields not set keep the defaults of HapticEvent, so allowFallback reads false for a preset.
    HapticEvent e{HapticEventKind::Preset};
    e.type = type;
    Add(e);
}

void RecordingHapticsBackend::PlayTransient(float intensity, float sharpness, bool allowFallback) {
    HapticEvent e{HapticEventKind::Transient};
    e.intensity = intensity;
    e.sharpness = sharpness;
    e.allowFallback = allowFallback;
    Add(e);
}

void RecordingHapticsBackend::StartContinuous(float intensity, float sharpness, float duration,
                                              bool allowFallback) {
    HapticEvent e{HapticEventKind::ContinuousStart};
    e.intensity = intensity;
    e.sharpness = sharpness;
    e.duration = duration;
    e.allowFallback = allowFallback;
    Add(e);
}

void RecordingHapticsBackend::UpdateContinuous(float intensity, float sharpness) {
    HapticEvent e{HapticEventKind::ContinuousUpdate};
    e.intensity = intensity;
    e.sharpness = sharpness;
    Add(e);
}

void RecordingHapticsBackend::StopContinuous() {
    Add(HapticEvent{HapticEventKind::ContinuousStop});
}

void RecordingHapticsBackend::ContinuousEnded() {
    Add(HapticEvent{HapticEventKind::ContinuousEnd});
}

void RecordingHapticsBackend::Vibrate() {
    Add(HapticEvent{HapticEventKind::Vibrate});
}

void RecordingHapticsBackend::StopAll() {
    Add(HapticEvent{HapticEventKind::StopAll});
}

// Returns copies, so later calls or Clear do not change a result already taken. After a Success
// preset, a continuous update and a vibration, this gives two events and PlayedPresets gives just
// Success.
std::vector<HapticEvent> RecordingHapticsBackend::Played() const {
    std::vector<HapticEvent> out;
    for (auto& e : events)
        if (e.IsPlayed()) out.push_back(e);
    return out;
}

std::vector<HapticTypes> RecordingHapticsBackend::PlayedPresets() const {
    std::vector<HapticTypes> out;
    for (auto& e : events)
        if (e.kind == HapticEventKind::Preset) out.push_back(e.type);
    return out;
}

} // namespace engine
