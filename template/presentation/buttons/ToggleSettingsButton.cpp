/*
 * Switches the settings group between its two sizes, by click or by timer. OpenSettings starts the
 * timer coroutine, which ends in CloseSettings; both methods return early when the state is
 * already right, so a repeated call cannot add another half turn.
 */
#include "template/presentation/buttons/ToggleSettingsButton.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"

namespace templ {

void ToggleSettingsButton::Animate(float turnDegrees, const glm::vec2& size) {
    if (iconTransform)
        engine::TweenLocalRotate(*iconTransform, {0.0f, 0.0f, turnDegrees}, animDuration,
                                 engine::RotateMode::LocalAxisAdd);
    if (parentTransform) engine::TweenSizeDelta(*parentTransform, size, animDuration, true);
}

void ToggleSettingsButton::OpenSettings() {
    if (ToggleState()) return;
    SetToggleState(true);
    Animate(-180.0f, maxSize);
    UpdateButton();
    if (IsActiveAndEnabled()) autoClose = StartCoroutine(CRAutoCloseSettings());
}

void ToggleSettingsButton::CloseSettings() {
    if (!ToggleState()) return;
    SetToggleState(false);
    Animate(180.0f, minSize);
    UpdateButton();
    // Opened at 0 s, closed by a click at 2 s and reopened at 3 s, the group would otherwise be
    // shut by the old timer at 5 s.
    StopCoroutine(autoClose);
}

engine::Routine ToggleSettingsButton::CRAutoCloseSettings() {
    co_await engine::WaitForSeconds{autoCloseWaitTime};
    CloseSettings();
}

void ToggleSettingsButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (ToggleState())
        CloseSettings();
    else
        OpenSettings();
    // The click's sound then tells the new state.
    BaseButton::OnPointerClick(eventData);
    RaiseStateEvent();
    UpdateButton();
}

} // namespace templ
