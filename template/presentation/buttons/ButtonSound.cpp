/*
 * Turns click, press and release events into sound items through buttons::PlaySound when the
 * event's own flag is on; with the default flags just the click is heard.
 */
#include "template/presentation/buttons/ButtonSound.h"

#include "engine/scene/GameObject.h"
#include "template/presentation/audio/SoundType.h"
#include "template/presentation/buttons/ButtonSounds.h"

namespace templ {

engine::Button* ButtonSound::UiButton() {
    // Looked up on the first call and kept; a lookup that finds nothing is repeated on the next
    // call.
    if (!button) button = GetComponent<engine::Button>();
    return button.Get();
}

void ButtonSound::OnPointerClick(engine::PointerEventData&) {
    if (playTapSound) buttons::PlaySound(SoundType::Common::ButtonTap);
}

void ButtonSound::OnPointerDown(engine::PointerEventData&) {
    if (playDownSound) buttons::PlaySound(SoundType::Common::ButtonDown);
}

void ButtonSound::OnPointerUp(engine::PointerEventData&) {
    if (playUpSound) buttons::PlaySound(SoundType::Common::ButtonUp);
}

} // namespace templ
