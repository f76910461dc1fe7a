/*
 * Builds the slide gesture as one tween sequence on handContainer, while the hint itself stays at
 * its start point. Each call kills the running sequence and resets scale, position and shadow
 * before adding steps. Ping-pong loops that one sequence; restart builds a new one after every
 * pass.
 */
#include "template/presentation/tutorials/SlideHandTutorial.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"

namespace templ {

void SlideHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    SetKindDefaults(0.5f, 0.5f, {0.0f, -150.0f});
    to = {200.0f, 0.0f};
    hasTapAnimation = true;
}

void SlideHandTutorial::PlayHandAnimation(bool) {
    KillAnimation();
    if (!handContainer) return;
    engine::RectTransform& container = *handContainer;
    // A restart pass ends pressed and at the far end, with no release step, so these resets give
    // the next pass a clean start.
    container.SetLocalScale(glm::vec3(scale));
    engine::Sequence sequence = NewAnimation();
    container.SetAnchoredPosition({0.0f, 0.0f});
    // The container moves relative to the hint, so the slide covers to - start: from (50, 0) to
    // (200, 0) it travels 150.
    const glm::vec2 start = GetRectTransform() ? GetRectTransform()->AnchoredPosition() : glm::vec2(0.0f);
    // The text sits halfway along the slide.
    if (textArea)
        textArea->GetRectTransform().SetAnchoredPosition(
            {textOffset.x + (to.x - start.x) * 0.5f, textOffset.y});
    if (engine::RectTransform* shadow = ShadowRect()) shadow->SetAnchoredPosition(ShadowRest);
    const glm::vec3 pressed(PressedScale * scale);
    auto slide = [&] {
        sequence.Append(engine::TweenAnchorPos(container, to - start, duration).SetEase(ease));
    };

    if (repeatType == templ::RepeatType::PingPong) {
        ShowHandAtOnce();
        if (hasTapAnimation) {
            sequence.Append(engine::TweenScale(container, pressed, PressTime).SetEase(ease));
            sequence.Join(ShadowTo(ShadowPressed, PressTime));
        }
        slide();
        if (hasTapAnimation) {
            sequence.Append(engine::TweenScale(container, glm::vec3(scale), PressTime).SetEase(ease));
            sequence.Join(ShadowTo(ShadowRest, PressTime));
        }
        // Played backwards, the release becomes a press at the far end, so the way back looks like
        // a gesture too.
        sequence.SetLoops(-1, engine::LoopType::Yoyo);
    } else if (repeatType == templ::RepeatType::Restart) {
        AppendHandFade(sequence, true);
        if (hasTapAnimation) {
            sequence.Append(engine::TweenScale(container, pressed, PressTime));
            sequence.Join(ShadowTo(ShadowPressed, PressTime));
        }
        slide();
        sequence.AppendInterval(0.2f);
        AppendHandFade(sequence, false);
        // Calling the method again, rather than looping, picks up changed settings on the next
        // pass.
        sequence.OnComplete([this] { PlayHandAnimation(false); });
    }
}

} // namespace templ
