/*
 * Builds one tap as two appended scale steps, press and release, between the shared BeginLoop and
 * EndLoop.
 */
#include "template/presentation/tutorials/TapHandTutorial.h"

#include "engine/tween/TransformTweens.h"

namespace templ {

void TapHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    SetKindDefaults(0.3f, 0.3f, {0.0f, -150.0f});
}

void TapHandTutorial::PlayHandAnimation(bool isFirst) {
    KillAnimation();
    if (!handContainer) return;
    engine::RectTransform& container = *handContainer;
    engine::Sequence sequence = BeginLoop(isFirst);
    // Duration is the time of each half, so the default 0.3 s makes a 0.6 s tap. The shadow keeps
    // its fixed 0.25 s and settles 0.05 s before the hand.
    sequence.Append(engine::TweenScale(container, glm::vec3(PressedScale * scale), duration).SetEase(ease));
    sequence.Join(ShadowTo(ShadowPressed, PressTime));
    sequence.Append(engine::TweenScale(container, glm::vec3(scale), duration).SetEase(ease));
    sequence.Join(ShadowTo(ShadowRest, PressTime));
    EndLoop(sequence);
}

} // namespace templ
