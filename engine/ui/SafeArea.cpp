/*
 * Keeps the simulated device in an engine subsystem and computes the usable screen rectangle from
 * it, reading the screen size afresh on each call.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
struct State : EngineSubsystem {
    SafeArea::SimulatedDevice device = SafeArea::SimulatedDevice::None;
};
} // namespace

SafeArea::SimulatedDevice SafeArea::GetSimulatedDevice() {
    return Engine::Current().Get<State>().device;
}

void SafeArea::SetSimulatedDevice(SimulatedDevice device) {
    Engine::Current().Get<State>().device = device;
}

Rect SafeArea::Area() {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (Application::IsEditor() && GetSimulatedDevice() == SimulatedDevice::IPhoneX) {
        const float top = 44.0f * 3.0f;
        const float bottom = 34.0f * 3.0f;
        // The bottom inset becomes the rectangle's y, since y counts up from the lower edge: a
        // height of 2436 gives y 102 and height 2202.
        return Rect(0.0f, bottom, width, height - top - bottom);
    }
    return Rect(0.0f, 0.0f, width, height);
}

} // namespace engine
