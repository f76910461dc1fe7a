/*
 * Builds a question panel in one call and tears it down after an answer. InitializePopup places
 * the panel under its parent, makes the buttons, sizes the box for them and only then starts the
 * appear routine. Each button closes the panel through Disappear, whose hooks remove the raycaster
 * at the start and destroy the whole object at the end, so a panel serves for one question.
 */
#include "template/presentation/panels/MultiChoicePanel.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "template/presentation/panels/MultiChoiceButton.h"

namespace templ {

void MultiChoicePanel::InitializePopup(const std::string& content, engine::RectTransform& parent,
                                       const std::vector<MultichoiceOption>& choices) {
    if (label) label->SetText(content);
    // Fetched before the buttons are made because both their parenting and CalculateContentSize
    // depend on it.
    buttonContainerRT = buttonContainer ? buttonContainer->GetComponent<engine::RectTransform>() : nullptr;
    engine::Transform& own = GetTransform();
    own.SetParent(&parent, false);
    if (engine::RectTransform* rect = GetRectTransform()) {
        // Zero offsets make the rectangle coincide with its anchors.
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    own.SetLocalPosition(glm::vec3(0.0f));
    if (popupContainer) popupContainer->SetLocalPosition(glm::vec3(0.0f));
    own.SetLocalScale(glm::vec3(1.0f));
    own.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // The click listeners capture a reference they can test before closing the panel, instead of a
    // bare pointer.
    engine::Ref<MultiChoicePanel> self(this);
    for (const MultichoiceOption& option : choices) {
        MultiChoiceButton* button = buttonPF.InstantiateAs<MultiChoiceButton>();
        if (!button) continue;
        button->SetLabel(option.Text);
        // Added before the closing listener so that the answer's own action runs first. An option
        // with an empty callback still closes the panel, since AddCallback ignores the empty one.
        button->AddCallback(option.Callback);
        button->AddCallback([self] {
            if (self) self->Disappear();
        });
        if (buttonContainerRT) button->SetParent(*buttonContainerRT);
    }
    if (popupRT)
        popupRT->SetSizeDelta(
            {popupRT->SizeDelta().x, CalculateContentSize(static_cast<int>(choices.size()))});
    Appear();
}

float MultiChoicePanel::CalculateContentSize(int choiceCount) const {
    float insets = 0.0f;
    // For a stretched container the lower offset is positive and the upper one negative, so the
    // difference adds both insets: 20 - (-30) = 50.
    if (buttonContainerRT) insets = buttonContainerRT->OffsetMin().y - buttonContainerRT->OffsetMax().y;
    const float spacing = buttonContainer ? buttonContainer->Spacing() : 0.0f;
    // Clamped so that an empty list of answers gives no negative spacing.
    const int gaps = std::max(0, choiceCount - 1);
    // With insets of 50, a spacing of 10 and three answers at the default button size: 50 + 10 * 2
    // + 164 * 3 = 562.
    const float height = insets + spacing * static_cast<float>(gaps) + preferredButtonSize * choiceCount;
    // The box lives in canvas units, so the cap is the canvas's height, not the screen's pixels.
    float limit = static_cast<float>(engine::Application::ScreenHeight());
    if (auto* canvas = GetComponentInParent<engine::Canvas>(true))
        limit = canvas->RootCanvas().GetRectTransform().Size().y;
    return std::min(height, limit);
}

void MultiChoicePanel::PreDisappear() {
    BasePanel::PreDisappear();
    if (graphicRaycaster) engine::Destroy(*graphicRaycaster);
}

void MultiChoicePanel::PostDisappear() {
    BasePanel::PostDisappear();
    engine::Destroy(GetGameObject());
}

} // namespace templ
