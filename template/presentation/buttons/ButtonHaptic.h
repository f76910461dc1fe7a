#pragma once

#include "engine/core/Object.h"
#include "engine/haptics/HapticTypes.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace templ {

// Gives any UI button one haptic at the press and one at the release.
class ButtonHaptic : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    static constexpr bool kOnePerObject = true;

    // Scene data.
    engine::HapticTypes hapticType = engine::HapticTypes::SoftImpact;

    engine::Button* UiButton();
    // The device's plain vibration, for scenes to bind.
    void HapticFix();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    engine::Ref<engine::Button> button;
};

} // namespace templ
