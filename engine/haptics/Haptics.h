#pragma once

#include <memory>

#include "engine/haptics/HapticTypes.h"
#include "engine/haptics/IHapticsBackend.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"

namespace engine {

// The haptics library as the game calls it; state lives per engine (a new engine starts active, with a
// fresh recording back end and nothing running).
//
// The global switch (SetHapticsActive) is the player's setting: while it is off every play call (preset,
// transient, continuous start and change, vibration) is dropped and nothing reaches the back end. Stops
// always go through, and turning the switch off does not stop a running continuous haptic by itself.
//
// One continuous haptic runs at a time: a new start replaces the running one. It ends by itself once its
// duration has passed in unscaled time (a device keeps vibrating while the game is paused), checked once
// per frame in the routines phase: started before frame 1 with 1 s, it ends in frame 60. Intensity and
// sharpness are clamped to [0, 1]. PlayPreset(HapticTypes::None) plays nothing.
class Haptics : public EngineSubsystem {
public:
    Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    static void PlayPreset(HapticTypes type);
    static void PlayTransient(float intensity, float sharpness, bool allowFallback = true);
    static void PlayContinuous(float intensity, float sharpness, float duration, bool allowFallback = true);
    // Changes the running continuous haptic; nothing when none runs.
    static void UpdateContinuous(float intensity, float sharpness);
    static void StopContinuous();
    // Stops whatever plays, the continuous haptic included.
    static void StopAll();
    // The device's plain vibration.
    static void Vibrate();

    static void SetHapticsActive(bool active);
    static bool HapticsActive();

    static bool IsContinuousPlaying();
    static float ContinuousIntensity();
    static float ContinuousSharpness();
    // Unscaled seconds left of the running continuous haptic; 0 when none runs.
    static float ContinuousTimeLeft();

    // Replaces the back end (a device bridge); null puts a fresh recorder back.
    static void SetBackend(std::unique_ptr<IHapticsBackend> backend);
    static IHapticsBackend& Backend();
    // The recording back end, or null when another one is installed.
    static RecordingHapticsBackend* Recorder();

    static Haptics& Current();

private:
    void CheckContinuousEnd();

    PhaseHook hook;
    std::unique_ptr<IHapticsBackend> backend;
    bool active = true;
    bool continuous = false;
    float continuousIntensity = 0.0f;
    float continuousSharpness = 0.0f;
    double continuousEnd = 0.0;
};

} // namespace engine
