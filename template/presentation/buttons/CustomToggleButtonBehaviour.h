#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/presentation/buttons/BaseToggleButton.h"

namespace templ {

// A sliding-ball look for the toggle on the same object: the ball slides to its on or off place, the
// background recolours and the on and off labels cross-fade, following the toggle's events.
class CustomToggleButtonBehaviour : public engine::Behaviour {
public:
    static constexpr float SlideDuration = 0.2f;
    static constexpr float SlideDelay = 0.05f;

    // Scene data.
    engine::Ref<engine::Transform> ball;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Transform> ballOnPosition;
    engine::Ref<engine::Transform> ballOffPosition;
    engine::Ref<engine::Text> onText;
    engine::Ref<engine::Text> offText;
    engine::Color onBackgroundColor;
    engine::Color offBackgroundColor;

    CustomToggleButtonBehaviour();

    bool ToggleState() const { return toggleState; }
    // The look of the state at once, without animation.
    void Initialize(bool state);
    void SetOn(float duration, float delay);
    void SetOff(float duration, float delay);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Slide(bool on, float duration, float delay);

    engine::Ref<BaseToggleButton> baseToggleButton;
    bool toggleState = false;
    engine::Subscription onSubscription;
    engine::Subscription offSubscription;
};

} // namespace templ
