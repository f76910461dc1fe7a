/*
 * Tracks whether a control is held down: a press counts only while the control is interactable,
 * but release and disabling clear the flag unconditionally, so it cannot stick.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && HasGameObject() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* value) {
    targetGraphic = Ref<Graphic>(value);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
}

void Selectable::OnDisable() {
    pressed = false;
}

} // namespace engine
