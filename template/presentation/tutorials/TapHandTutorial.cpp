#include "template/presentation/tutorials/TapHandTutorial.h"

#include "engine/tween/TransformTweens.h"

namespace templ {

void TapHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    repeatType = templ::RepeatType::PingPong;
    duration = 0.3f;
    scale = 1.0f;
    rotation = 0.0f;
    delayBetweenLoops = 0.3f;
    ease = engine::Ease::InOutSine;
    textOffset = {0.0f, -150.0f};
}

void TapHandTutorial::PlayHandAnimation(bool isFirst) {
    KillAnimation();
    if (!handContainer) return;
    engine::RectTransform& container = *handContainer;
    container.SetLocalScale(glm::vec3(scale));
    const glm::vec2 next = RandomCandidate();
    engine::Sequence sequence = NewAnimation();
    // The first press is where Appear placed the hint.
    if (!isFirst) sequence.Append(MoveHintTo(next, delayBetweenLoops));
    const bool restart = repeatType == templ::RepeatType::Restart;
    if (restart)
        AppendHandFade(sequence, true);
    else
        ShowHandAtOnce();
    sequence.Append(engine::TweenScale(container, glm::vec3(PressedScale * scale), duration).SetEase(ease));
    sequence.Join(ShadowTo(ShadowPressed, PressTime));
    sequence.Append(engine::TweenScale(container, glm::vec3(scale), duration).SetEase(ease));
    sequence.Join(ShadowTo(ShadowRest, PressTime));
    if (restart) AppendHandFade(sequence, false);
    sequence.OnComplete([this] { PlayHandAnimation(false); });
}

} // namespace templ
