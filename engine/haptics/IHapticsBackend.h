#pragma once

#include "engine/haptics/HapticTypes.h"

namespace engine {

// The device side of Haptics: told only what should be felt. The facade has already applied the global
// switch and clamped intensity and sharpness to [0, 1].
class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual void PlayPreset(HapticTypes type) = 0;
    virtual void PlayTransient(float intensity, float sharpness, bool allowFallback) = 0;
    virtual void StartContinuous(float intensity, float sharpness, float duration, bool allowFallback) = 0;
    virtual void UpdateContinuous(float intensity, float sharpness) = 0;
    virtual void StopContinuous() = 0;
    // The continuous haptic ran out by itself; a device stops it on its own, a recorder notes it.
    virtual void ContinuousEnded() {}
    virtual void Vibrate() = 0;
    virtual void StopAll() = 0;
};

} // namespace engine
