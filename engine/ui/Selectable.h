#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Base of the UI controls the player presses. It reacts only while interactable: its own flag, and
// every canvas group above allowing interaction, and itself active and enabled. The target graphic is
// the picture that shows its state (held weakly).
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // The own flag and the canvas groups above (CanvasGroup::AllowsInteraction).
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* value);
    // Between a press on it and the release (or the start of a drag of something else).
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    Ref<Graphic> targetGraphic;
    bool interactable = true;
    bool pressed = false;
};

} // namespace engine
