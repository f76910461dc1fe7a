/*
 * Chains press, hold and release into one sequence between BeginLoop and EndLoop, which handle the
 * hop, the fades and the next round. Appended tweens start a new step and joined ones run beside
 * it, so the order of the calls below is the timing of the gesture.
 */
#include "template/presentation/tutorials/TapAndHoldHandTutorial.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace templ {

void TapAndHoldHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    SetKindDefaults(2.0f, 0.5f, {0.0f, -150.0f});
}

void TapAndHoldHandTutorial::PlayHandAnimation(bool isFirst) {
    if (handImage) engine::Tweens::KillByTarget(*handImage);
    if (circleImage) engine::Tweens::KillByTarget(*circleImage);
    // A new start must also end the sequence of the last one, or two loops would run side by side.
    KillAnimation();
    if (!handContainer) return;
    engine::RectTransform& container = *handContainer;
    engine::RectTransform* circle = circleImage ? &circleImage->GetRectTransform() : nullptr;
    // A loop killed halfway may leave the circle partly grown, so it goes back to nothing before
    // the new press.
    if (circle) circle->SetSizeDelta({0.0f, 0.0f});
    engine::Sequence sequence = BeginLoop(isFirst);

    auto scaleImages = [&](float to) {
        engine::RectTransform* hand = HandRect();
        engine::RectTransform* shadow = ShadowRect();
        // The first image present opens the step and the other joins it, so both shrink together,
        // and a missing hand doesn't leave the shadow without a step.
        if (hand) sequence.Append(engine::TweenScale(*hand, glm::vec3(to), PressTime));
        if (shadow) {
            if (hand)
                sequence.Join(engine::TweenScale(*shadow, glm::vec3(to), PressTime));
            else
                sequence.Append(engine::TweenScale(*shadow, glm::vec3(to), PressTime));
        }
    };
    scaleImages(PressedScale * scale);
    sequence.Join(ShadowTo(ShadowPressed, PressTime));
    sequence.Append(
        engine::TweenShakeRotation(container, duration, glm::vec3(0.0f, 0.0f, 30.0f), 4, 90.0f, true));
    // The growth starts with the wobble but takes its own 4 s, whatever duration is.
    if (circle)
        sequence.Join(
            engine::TweenSizeDelta(*circle, CircleSize, CircleGrowTime).SetEase(engine::Ease::OutQuad));
    scaleImages(scale);
    if (circle) sequence.Join(engine::TweenSizeDelta(*circle, {0.0f, 0.0f}, PressTime));
    sequence.Join(ShadowTo(ShadowRest, PressTime));
    EndLoop(sequence);
}

} // namespace templ
