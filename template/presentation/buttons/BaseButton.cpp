/*
 * Turns pointer callbacks into sounds, haptics and events, with the feedback given before the
 * event is raised. Press and release do this whether or not the button is interactable. A click
 * picks its sound and haptic by that state and stops before the log line and event when the button
 * is not interactable.
 */
#include "template/presentation/buttons/BaseButton.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/di/TypeName.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "template/presentation/audio/SoundType.h"
#include "template/presentation/buttons/ButtonSounds.h"

namespace templ {

std::string BaseButton::Description() const {
    if (!description.empty()) return description;
    // The dynamic type is used, so a derived button reports its own class. For templ::BaseButton
    // the last separator is at index 5, and the text from index 7 is BaseButton.
    std::string name = engine::TypeNameOf(typeid(*this));
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

bool BaseButton::IsInteractable() const {
    // Until Awake has set the button this answers true, and SetIsInteractable has no effect.
    return !button || button->Interactable();
}

void BaseButton::SetIsInteractable(bool value) {
    if (button) button->SetInteractable(value);
}

void BaseButton::Awake() {
    button = &GetGameObject().GetOrAddComponent<engine::Button>();
}

void BaseButton::OnPointerClick(engine::PointerEventData&) {
    if (playClickSound) PlaySound();
    if (triggerHaptic) TriggerHaptic();
    // Placed after the feedback so that an inactive button still gives its inactive sound and
    // warning haptic.
    if (!IsInteractable()) return;
    if (logEvent) LogEvent();
    onPointerClickEvent.Invoke();
}

void BaseButton::OnPointerDown(engine::PointerEventData&) {
    if (playDownSound) buttons::PlaySound(SoundType::Common::ButtonDown);
    onPointerDownEvent.Invoke();
}

void BaseButton::OnPointerUp(engine::PointerEventData&) {
    if (playUpSound) buttons::PlaySound(SoundType::Common::ButtonUp);
    onPointerUpEvent.Invoke();
}

void BaseButton::SetActive(bool isActive) {
    GetGameObject().SetActive(isActive);
}

void BaseButton::SetInteractable(bool isInteractable) {
    SetIsInteractable(isInteractable);
}

void BaseButton::PlaySound() {
    buttons::PlaySound(IsInteractable() ? SoundType::Common::ButtonTap : SoundType::Common::ButtonInactive);
}

void BaseButton::TriggerHaptic() {
    engine::Haptics::PlayPreset(IsInteractable() ? engine::HapticTypes::Selection
                                                 : engine::HapticTypes::Warning);
}

void BaseButton::LogEvent() {
    engine::Log::Debug(ClickedText + Description());
}

} // namespace templ
