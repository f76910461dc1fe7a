/*
 * Picks a simulated device for the safe area in the editor, judging by the screen's shape, and
 * destroys the component elsewhere.
 */
#include "template/presentation/marketing/SafeAreaEditorSimulation.h"

#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/SafeArea.h"

namespace templ {

bool SafeAreaEditorSimulation::IsIPhoneX() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // 1125 by 2436 gives about 2.17 and passes; 1080 by 1920 gives about 1.78 and does not.
    return width > 0.0f && height / width > 2.0f;
}

void SafeAreaEditorSimulation::Awake() {
    if (!engine::Application::IsEditor()) {
        engine::Destroy(*this);
        return;
    }
    if (IsIPhoneX()) engine::SafeArea::SetSimulatedDevice(engine::SafeArea::SimulatedDevice::IPhoneX);
}

} // namespace templ
