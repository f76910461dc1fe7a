/*
 * Reads and writes the one shared TimeState instance, with no clock arithmetic of its own; two of
 * the setters also guard the range of what they store.
 */
#include "engine/time/Time.h"

#include "engine/time/TimeState.h"

namespace engine {

double Time::Elapsed() {
    return TimeState::Get().elapsed;
}
float Time::UnscaledDeltaTime() {
    return TimeState::Get().unscaledDeltaTime;
}
double Time::UnscaledElapsed() {
    return TimeState::Get().unscaledElapsed;
}
float Time::TimeScale() {
    return TimeState::Get().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time can be stopped but not set to run backwards.
    TimeState::Get().timeScale = scale < 0 ? 0 : scale;
}
float Time::FixedDeltaTime() {
    return TimeState::Get().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or negative steps are ignored and the previous step stays.
    if (seconds > 0) TimeState::Get().fixedDeltaTime = seconds;
}
long Time::FrameCount() {
    return TimeState::Get().frameCount;
}
double Time::RealtimeSinceStartup() {
    return TimeState::Get().realtime;
}
int Time::TargetFrameRate() {
    return TimeState::Get().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    TimeState::Get().targetFrameRate = fps;
}
bool Time::InFixedStep() {
    return TimeState::Get().inFixedStep;
}

} // namespace engine
