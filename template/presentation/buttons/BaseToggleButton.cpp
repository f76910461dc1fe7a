/*
 * Adds a two-state look on top of the base click handling. A click runs the base feedback first,
 * then flips the state, raises the matching event and redraws. Reads and writes go through the
 * virtual ToggleState and SetToggleState, so a derived class can keep the state elsewhere.
 */
#include "template/presentation/buttons/BaseToggleButton.h"

#include "template/presentation/audio/SoundType.h"
#include "template/presentation/buttons/ButtonSounds.h"

namespace templ {

void BaseToggleButton::Initialize(bool state) {
    SetToggleState(state);
    // Colour and picture share one image, so either option is enough to show it.
    if (buttonIcon) buttonIcon->GetGameObject().SetActive(useIcon || useColor);
    if (buttonText) buttonText->GetGameObject().SetActive(useText);
    // Both objects are switched on here for a moment; when both are set, UpdateButton below leaves
    // on only the one for the current state.
    if (enabledObject) enabledObject->SetActive(useObject);
    if (disabledObject) disabledObject->SetActive(useObject);
    UpdateButton();
}

void BaseToggleButton::OnPointerClick(engine::PointerEventData& eventData) {
    // Listeners of the click event run inside this call and still read the old state; the toggle
    // events come after the flip.
    BaseButton::OnPointerClick(eventData);
    OnToggle();
}

void BaseToggleButton::PlaySound() {
    if (!IsInteractable())
        buttons::PlaySound(SoundType::Common::ButtonInactive);
    else
        buttons::PlaySound(ToggleState() ? SoundType::Common::ButtonEnabled
                                         : SoundType::Common::ButtonDisabled);
}

void BaseToggleButton::OnToggle() {
    SetToggleState(!ToggleState());
    RaiseStateEvent();
    // Drawn after the event, so a listener that changes the state again is reflected in the final
    // look.
    UpdateButton();
}

void BaseToggleButton::RaiseStateEvent() {
    if (ToggleState())
        onToggleOnEvent.Invoke();
    else
        onToggleOffEvent.Invoke();
}

void BaseToggleButton::UpdateButton() {
    UpdateColor();
    UpdateIcon();
    UpdateText();
    UpdateObject();
}

void BaseToggleButton::UpdateColor() {
    if (useColor && buttonIcon) buttonIcon->SetColor(ToggleState() ? enabledColor : disabledColor);
}

void BaseToggleButton::UpdateIcon() {
    // Needs both sprites; with one missing the image keeps its present picture in either state.
    if (useIcon && buttonIcon && enabledIcon && disabledIcon)
        buttonIcon->SetSprite(ToggleState() ? enabledIcon.Get() : disabledIcon.Get());
}

void BaseToggleButton::UpdateText() {
    if (buttonText && useText) buttonText->SetText(ToggleState() ? enabledText : disabledText);
}

void BaseToggleButton::UpdateObject() {
    if (!useObject || !enabledObject || !disabledObject) return;
    const bool on = ToggleState();
    enabledObject->SetActive(on);
    disabledObject->SetActive(!on);
}

} // namespace templ
