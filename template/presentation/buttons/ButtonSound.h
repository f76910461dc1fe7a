#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace templ {

// Gives any UI button tap, press and release sounds, whatever its interactable flag.
class ButtonSound : public engine::Behaviour,
                    public engine::IPointerClickHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    static constexpr bool kOnePerObject = true;

    // Scene data.
    bool playTapSound = true;
    bool playDownSound = false;
    bool playUpSound = false;

    engine::Button* UiButton();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    engine::Ref<engine::Button> button;
};

} // namespace templ
