/*
 * Turns a screen density into a whole-pixel drag threshold and hands it to the event system, on
 * waking if so configured or whenever a caller passes a density.
 */
#include "template/foundation/extensions/AdaptingEventSystemDragThreshold.h"

#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace templ {

void AdaptingEventSystemDragThreshold::Awake() {
    if (!eventSystem) eventSystem = GetComponent<engine::EventSystemComponent>();
    if (runOnAwake) UpdatePixelDrag(engine::Application::ScreenDpi());
}

void AdaptingEventSystemDragThreshold::UpdatePixelDrag(float screenDpi) {
    if (!eventSystem) {
        engine::Log::Debug("Trying to set pixel drag for adapting to screen dpi, but there is no event "
                           "system assigned to the script",
                           this);
        return;
    }
    if (referenceDPI <= 0) {
        engine::Log::Warning("The reference DPI of the drag threshold must be positive", this);
        return;
    }
    // At the default 8 pixels for 100 dpi, a 320 dpi screen gives 25.6, which rounds to 26.
    const float pixels = std::nearbyint(screenDpi / static_cast<float>(referenceDPI) * referencePixelDrag);
    // The negated comparison also catches NaN, and the upper bound keeps the cast to int defined.
    if (!(pixels >= 0.0f) || pixels > static_cast<float>(std::numeric_limits<int>::max() / 2)) return;
    eventSystem->SetPixelDragThreshold(static_cast<int>(pixels));
}

} // namespace templ
