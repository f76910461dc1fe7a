/*
 * Keeps the sliding look in step with the toggle found in Awake. OnEnable subscribes to its on and
 * off events and OnDisable drops both subscriptions, so a disabled look starts no new slides from
 * them. Start sets the look at once from the toggle's state; after that the events run Slide
 * through SetOn or SetOff. Without a toggle the look changes just when the public methods are
 * called.
 */
#include "template/presentation/buttons/CustomToggleButtonBehaviour.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
#include "template/foundation/extensions/GraphicExtensions.h"
#include "template/foundation/extensions/IntegerExtensions.h"

namespace templ {

CustomToggleButtonBehaviour::CustomToggleButtonBehaviour()
    : onBackgroundColor(IntegerExtensions::ToColor(0xEAFAE7FFu)),
      offBackgroundColor(IntegerExtensions::ToColor(0xF3F3F3FFu)) {}

void CustomToggleButtonBehaviour::Awake() {
    baseToggleButton = GetComponent<BaseToggleButton>();
}

void CustomToggleButtonBehaviour::OnEnable() {
    if (!baseToggleButton) return;
    onSubscription =
        baseToggleButton->onToggleOnEvent.Subscribe(*this, [this] { SetOn(SlideDuration, SlideDelay); });
    offSubscription =
        baseToggleButton->onToggleOffEvent.Subscribe(*this, [this] { SetOff(SlideDuration, SlideDelay); });
}

void CustomToggleButtonBehaviour::OnDisable() {
    onSubscription.Reset();
    offSubscription.Reset();
}

void CustomToggleButtonBehaviour::Start() {
    if (baseToggleButton) Initialize(baseToggleButton->ToggleState());
}

// Sets at once the end values that Slide tweens to, so a change to the look must be made in both.
void CustomToggleButtonBehaviour::Initialize(bool state) {
    toggleState = state;
    engine::Transform* place = state ? ballOnPosition.Get() : ballOffPosition.Get();
    if (ball && place) ball->SetLocalPosition(place->LocalPosition());
    if (background) background->SetColor(state ? onBackgroundColor : offBackgroundColor);
    if (offText) GraphicExtensions::SetAlpha(*offText, state ? 0.0f : 1.0f);
    if (onText) GraphicExtensions::SetAlpha(*onText, state ? 1.0f : 0.0f);
}

void CustomToggleButtonBehaviour::SetOn(float duration, float delay) {
    Slide(true, duration, delay);
}

void CustomToggleButtonBehaviour::SetOff(float duration, float delay) {
    Slide(false, duration, delay);
}

void CustomToggleButtonBehaviour::Slide(bool on, float duration, float delay) {
    if (background)
        engine::TweenColor(*background, on ? onBackgroundColor : offBackgroundColor, duration)
            .SetDelay(delay);
    engine::Transform* place = on ? ballOnPosition.Get() : ballOffPosition.Get();
    if (ball && place)
        engine::TweenLocalMove(*ball, place->LocalPosition(), duration)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(delay);
    // The labels fade in 65% of the slide: with the events' 0.2 s that is 0.13 s, so after the
    // shared 0.05 s delay they finish at 0.18 s while the ball arrives at 0.25 s.
    const float fade = duration * 0.65f;
    if (onText) engine::TweenFade(*onText, on ? 1.0f : 0.0f, fade).SetDelay(delay);
    if (offText) engine::TweenFade(*offText, on ? 0.0f : 1.0f, fade).SetDelay(delay);
}

} // namespace templ
