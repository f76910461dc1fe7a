/*
 * Plays the chosen preset at press and release without checking whether the button is
 * interactable.
 */
#include "template/presentation/buttons/ButtonHaptic.h"

#include "engine/haptics/Haptics.h"

namespace templ {

engine::Button* ButtonHaptic::UiButton() {
    // Looked up on first use and then kept; a failed lookup is tried again.
    if (!button) button = GetComponent<engine::Button>();
    return button.Get();
}

void ButtonHaptic::HapticFix() {
    engine::Haptics::Vibrate();
}

void ButtonHaptic::OnPointerDown(engine::PointerEventData&) {
    engine::Haptics::PlayPreset(hapticType);
}

void ButtonHaptic::OnPointerUp(engine::PointerEventData&) {
    engine::Haptics::PlayPreset(hapticType);
}

} // namespace templ
