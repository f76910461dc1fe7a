#pragma once

namespace engine {

// The clock behind Time; owned by the frame loop.
struct TimeState {
    double elapsed = 0;
    double unscaledElapsed = 0;
    double realtime = 0;
    float deltaTime = 1.0f / 60.0f;
    float unscaledDeltaTime = 1.0f / 60.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    long frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;

    // Inline, with no guard, so the frame's readers of the clock (DeltaTime in every update) cost a load.
    static TimeState& Get() { return instance; }
    void Reset() { *this = TimeState(); }

private:
    static TimeState instance;
};

inline TimeState TimeState::instance;

} // namespace engine
