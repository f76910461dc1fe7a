/*
 * Keeps one flag per switch and derives the OK button's look from both. Init seeds the switches
 * from the flags and then listens; each change stores its value and runs DetermineButtonStatus
 * again. A tap on OK reads the same flags and either closes the popup, which ends the wait in
 * ZuvoGDPRService, or shows the warning.
 */
#include "framework/consent/PopupGDPR.h"

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/consent/CustomUIToggle.h"

namespace framework {

void PopupGDPR::Init() {
    if (CustomUIToggle* toggle = overFifteenToggle.Get()) {
        // Seeded before subscribing, so that setting the initial state does not reach this popup's
        // own handler.
        toggle->Initialize(isOverFifteen);
        overFifteenChanged =
            toggle->OnValueChanged.Subscribe(this, &PopupGDPR::OverFifteenToggleOnValueChanged);
    }
    if (CustomUIToggle* toggle = consentConfirmToggle.Get()) {
        toggle->Initialize(isConsentGiven);
        consentChanged =
            toggle->OnValueChanged.Subscribe(this, &PopupGDPR::ConsentConfirmToggleOnValueChanged);
    }
    if (engine::GameObject* warning = warningText.Get()) warning->SetActive(false);
    DetermineButtonStatus();

    const std::string productName = engine::Application::ProductName();
    // Each label's current text serves as the format; one without a place keeps its text.
    for (engine::Text* text : {headerText.Get(), contentText.Get()})
        if (text) text->SetText(FillPlaces(text->GetText(), {productName}));
}

void PopupGDPR::DetermineButtonStatus() {
    const bool accepted = isOverFifteen && isConsentGiven;
    // Swaps the sprite and leaves the button tappable, because OnOkButtonTap needs the early tap
    // to show the warning.
    if (engine::Button* button = okButton.Get())
        if (auto* image = button->GetGameObject().GetComponent<engine::Image>())
            image->SetSprite(accepted ? buttonEnabledSprite.Get() : buttonDisabledSprite.Get());
    // Switching one off again does not bring the warning back; that takes another tap on OK.
    if (accepted)
        if (engine::GameObject* warning = warningText.Get()) warning->SetActive(false);
}

void PopupGDPR::OverFifteenToggleOnValueChanged(bool value) {
    isOverFifteen = value;
    DetermineButtonStatus();
}

void PopupGDPR::ConsentConfirmToggleOnValueChanged(bool value) {
    isConsentGiven = value;
    DetermineButtonStatus();
}

void PopupGDPR::OnOkButtonTap() {
    if (isOverFifteen && isConsentGiven) {
        Close();
        return;
    }
    if (engine::GameObject* warning = warningText.Get()) warning->SetActive(true);
}

} // namespace framework
