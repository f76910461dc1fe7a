/*
 * Shows a message in a box fitted to its text and closes it on a touch or after a set time.
 * InitializeNotification places the box unseen, then ResizePopup measures the label, reveals the
 * box and starts the appear routine. The touch listener lives from PreAppear, the timer starts in
 * PostAppear, and both close through DestroyOnTap. The object destroys itself after disappearing,
 * so each notification is used once.
 */
#include "template/presentation/panels/TextNotification.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace templ {

void TextNotification::InitializeNotification(const std::string& content, engine::RectTransform& parent,
                                              std::optional<glm::vec2> position) {
    if (label) label->SetText(content);
    engine::Ref<engine::CanvasGroup> cg =
        popupContainer ? popupContainer->GetComponent<engine::CanvasGroup>() : nullptr;
    // Hidden until ResizePopup has run, or the box would show for a frame at its old size.
    if (cg) cg->SetAlpha(0.0f);
    engine::Transform& own = GetTransform();
    own.SetParent(&parent, false);
    own.SetLocalPosition(glm::vec3(0.0f));
    if (popupContainer) {
        const glm::vec2 at = position.value_or(glm::vec2(0.0f));
        popupContainer->SetLocalPosition({at.x, at.y, 0.0f});
    }
    own.SetLocalScale(glm::vec3(1.0f));
    own.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    StartCoroutine(ResizePopup(cg));
}

engine::Routine TextNotification::ResizePopup(engine::Ref<engine::CanvasGroup> cg) {
    // The label's new text has to pass through layout before its size can be read.
    co_await engine::WaitForEndOfFrame{};
    if (label && popupContainer) {
        const glm::vec2 s = label->GetRectTransform().Size();
        // Padding counts on both sides: with padding 20 and minimum 160, a label 200 wide gives
        // 240, while one 100 wide gives 140 and is raised to 160.
        popupContainer->SetSizeDelta({std::max(s.x + 2.0f * padding.x, minimumSize.x),
                                      std::max(s.y + 2.0f * padding.y, minimumSize.y)});
    }
    if (cg) cg->SetAlpha(1.0f);
    Appear();
}

void TextNotification::PreAppear() {
    BasePanel::PreAppear();
    // Listens to the global finger event, so a touch anywhere closes the notification, even while
    // it is still appearing.
    fingerDown =
        engine::Input::OnFingerDown().Subscribe(*this, [this](const engine::Finger&) { DestroyOnTap(); });
}

void TextNotification::PostAppear() {
    BasePanel::PostAppear();
    // The time counts from the end of the appear animation, not from its start.
    if (autoDismiss) Invoke([this] { AutoDismiss(); }, autoDismissTime);
}

void TextNotification::DestroyOnTap() {
    engine::Haptics::PlayPreset(engine::HapticTypes::MediumImpact);
    // Dropped before closing so that further touches during the disappear animation do not repeat
    // the haptic or the call.
    fingerDown.Reset();
    Disappear();
}

void TextNotification::AutoDismiss() {
    DestroyOnTap();
}

void TextNotification::PostDisappear() {
    BasePanel::PostDisappear();
    engine::Destroy(GetGameObject());
}

void TextNotification::OnDestroy() {
    BasePanel::OnDestroy();
    // Covers a notification destroyed before any touch or timeout has released the listener.
    fingerDown.Reset();
}

} // namespace templ
