#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "framework/popups/ZuvoPopup.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
} // namespace engine

namespace framework {

class CustomUIToggle;

// The consent popup: OK is accepted only with both switches on (over fifteen, consent given); tapped
// earlier it shows the warning. The OK button looks enabled exactly while both are on. The header and
// the body name the product where their editor texts hold "{0}".
class PopupGDPR : public ZuvoPopup {
public:
    // Editor fields.
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Button> okButton; // its tap is bound to OnOkButtonTap
    engine::Ref<CustomUIToggle> overFifteenToggle;
    engine::Ref<CustomUIToggle> consentConfirmToggle;
    engine::Ref<engine::GameObject> warningText;
    engine::Ref<engine::Sprite> buttonEnabledSprite;
    engine::Ref<engine::Sprite> buttonDisabledSprite;
    bool isOverFifteen = false;
    bool isConsentGiven = false;

    void DetermineButtonStatus();
    void OverFifteenToggleOnValueChanged(bool value);
    void ConsentConfirmToggleOnValueChanged(bool value);
    void OnOkButtonTap();

protected:
    void Init() override;

private:
    engine::Subscription overFifteenChanged;
    engine::Subscription consentChanged;
};

} // namespace framework
