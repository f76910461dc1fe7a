#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace templ {

// The kit's standard feedback for a UI button on the same object: press and release sounds, and on a
// click the tap sound, a haptic and, only while the button is interactable, a log line and the click
// event.
class BaseButton : public engine::Behaviour,
                   public engine::IPointerClickHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    static constexpr const char* ClickedText = "Button clicked: ";

    // Scene data.
    std::string description;
    bool playClickSound = true;
    bool playDownSound = true;
    bool playUpSound = true;
    bool triggerHaptic = true;
    bool logEvent = true;
    engine::Event<> onPointerClickEvent;
    engine::Event<> onPointerDownEvent;
    engine::Event<> onPointerUpEvent;

    // The description, or the class name when there is none.
    std::string Description() const;
    bool IsInteractable() const;
    void SetIsInteractable(bool value);
    engine::Button* UiButton() const { return button.Get(); }
    engine::Event<>& OnPointerClickEvent() { return onPointerClickEvent; }
    engine::Event<>& OnPointerDownEvent() { return onPointerDownEvent; }
    engine::Event<>& OnPointerUpEvent() { return onPointerUpEvent; }

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    virtual void SetActive(bool isActive);
    virtual void SetInteractable(bool isInteractable);
    virtual void PlaySound();
    virtual void TriggerHaptic();
    virtual void LogEvent();

private:
    engine::Ref<engine::Button> button;
};

} // namespace templ
