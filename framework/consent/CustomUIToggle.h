#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class Sprite;
class Toggle;
} // namespace engine

namespace framework {

// A switch look over the engine toggle on the same object: the knob swaps its sprite at once and the
// background eases between its off and on colours.
class CustomUIToggle : public engine::Behaviour {
public:
    static constexpr float ChangeDuration = 0.2f;
    static constexpr float ChangeDelay = 0.05f;

    // Raised with the new value after every change of the toggle.
    engine::Event<bool> OnValueChanged;

    // Editor fields.
    engine::Ref<engine::Image> midground;  // the knob
    engine::Ref<engine::Image> background; // its colour is animated
    engine::Ref<engine::Sprite> onSprite;
    engine::Ref<engine::Sprite> offSprite;
    engine::Color onBG = engine::Color32(234, 250, 231, 255);
    engine::Color offBG = engine::Color32(243, 243, 243, 255);

    void Start() override;

    // Sets the toggle (which animates, as any change, once this component has started), then shows
    // the state at once.
    void Initialize(bool isToggleOn);
    // Knob now; the background from off to on after the delay, over the duration (seconds of game time).
    void SetOn(float duration, float delay);
    void SetOff(float duration, float delay);

private:
    engine::Toggle* GetToggle();
    void OnToggleValueChanged(bool isOn);
    void SetKnob(engine::Sprite* sprite);
    // Quick successive changes each run their own routine, side by side.
    engine::Routine CRColor(float from, float to, float duration, float delay);

    engine::Ref<engine::Toggle> _toggle;
    engine::Subscription toggleChanged;
};

} // namespace framework
