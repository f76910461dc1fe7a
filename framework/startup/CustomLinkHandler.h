#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Text;
} // namespace engine

namespace framework {

// Opens the link clicked in the UI text on the same object in the in-app browser, titled with the
// product name. The text's own link hit test (engine::Text::FindIntersectingLink) finds the link.
class CustomLinkHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void Awake() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    engine::Ref<engine::Text> linkText;
};

} // namespace framework
