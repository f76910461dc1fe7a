/*
 * Both setters and a click end in Set, which stores the value, switches the check graphic and only
 * then raises the event, so listeners find the toggle already in its new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::SetCheckGraphic(Graphic* value) {
    checkGraphic = Ref<Graphic>(value);
    if (Graphic* g = checkGraphic.Get()) g->SetEnabled(isOn);
}

void Toggle::Set(bool value, bool notify) {
    // An unchanged value stops here, so a listener that sets the same value again does not start a
    // loop.
    if (value == isOn) return;
    isOn = value;
    if (Graphic* g = checkGraphic.Get()) g->SetEnabled(isOn);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

} // namespace engine
