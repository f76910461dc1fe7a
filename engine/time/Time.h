#pragma once

#include "engine/time/TimeState.h"

namespace engine {

// Frame timing of the current engine. All values are simulated in fixed-step mode: a frame advances the
// unscaled clock by exactly the fixed step, so tests are deterministic.
class Time {
public:
    // Scaled seconds since the engine started; advances by DeltaTime() each frame.
    static double Elapsed();
    // Scaled frame time: UnscaledDeltaTime() * TimeScale(). Zero only while the time scale is 0.
    // Inside FixedUpdate it reads FixedDeltaTime().
    static float DeltaTime() {
        auto& t = TimeState::Get();
        return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
    }
    // Real seconds of the frame; never 0.
    static float UnscaledDeltaTime();
    static double UnscaledElapsed();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Frames begun so far; the first frame is 1.
    static long FrameCount();
    // Unscaled seconds since the engine started (the simulated clock in fixed-step mode).
    static double RealtimeSinceStartup();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InFixedStep();
};

} // namespace engine
