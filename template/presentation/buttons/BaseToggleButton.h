#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "template/presentation/buttons/BaseButton.h"

namespace templ {

// A button with an on/off state, a look per state (icon colour, icon picture, label, a pair of objects)
// and an event for each state it turns to. A click gives the button's feedback, then flips the state;
// the flip happens also when the UI button is not interactable.
class BaseToggleButton : public BaseButton {
public:
    // Scene data.
    engine::Ref<engine::Image> buttonIcon;
    engine::Ref<engine::Text> buttonText;
    bool useColor = false;
    engine::Color enabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color disabledColor{1.0f, 1.0f, 1.0f, 0.2f};
    bool useIcon = false;
    engine::Ref<engine::Sprite> enabledIcon;
    engine::Ref<engine::Sprite> disabledIcon;
    bool useText = false;
    std::string enabledText = "ON";
    std::string disabledText = "OFF";
    bool useObject = false;
    engine::Ref<engine::GameObject> enabledObject;
    engine::Ref<engine::GameObject> disabledObject;
    // Only groups the two events in the editor; they are raised whatever it says.
    bool useEvent = false;
    engine::Event<> onToggleOnEvent;
    engine::Event<> onToggleOffEvent;

    virtual bool ToggleState() const { return toggleState; }
    virtual void SetToggleState(bool value) { toggleState = value; }
    engine::Event<>& OnToggleOnEvent() { return onToggleOnEvent; }
    engine::Event<>& OnToggleOffEvent() { return onToggleOffEvent; }
    // What the editor's checks of the look parts test.
    bool IsButtonIconRequired() const { return (useIcon || useColor) && !buttonIcon; }
    bool IsButtonTextRequired() const { return useText && !buttonText; }

    // Sets the state and shows the parts of the look in use, without events.
    virtual void Initialize(bool state);
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void PlaySound() override;

protected:
    virtual void OnToggle();
    virtual void UpdateButton();
    virtual void UpdateColor();
    virtual void UpdateIcon();
    virtual void UpdateText();
    virtual void UpdateObject();
    // Raises the event of the state the button now shows.
    void RaiseStateEvent();

private:
    bool toggleState = false;
};

} // namespace templ
