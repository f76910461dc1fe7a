/*
 * Keeps the sleep timeout in a per-engine subsystem that getter and setter both reach through
 * State(). The value is stored as given, without a range check; size and density are asked of
 * Application at each call.
 */
#include "engine/render/Screen.h"

#include "engine/core/Application.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
struct ScreenState : EngineSubsystem {
    int sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenState& State() {
    return Engine::Current().Get<ScreenState>();
}
} // namespace

int Screen::GetSleepTimeout() {
    return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    State().sleepTimeout = value;
}
int Screen::Width() {
    return Application::ScreenWidth();
}
int Screen::Height() {
    return Application::ScreenHeight();
}
float Screen::Dpi() {
    return Application::ScreenDpi();
}

} // namespace engine
