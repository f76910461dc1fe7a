/*
 * Plays a short message that pops up, wobbles, and then either floats away while fading or
 * straightens and shrinks. PreAppear builds this as one sequence on the content, whose end calls
 * Disappear, and PostDisappear destroys the object. Spawning and despawning both stop that
 * sequence and restore the defaults, so a reused object starts clean.
 */
#include "template/presentation/panels/BaseFeedback.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Destroy.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace templ {

// Overwrites the timing, scale and positions, so a caller who wants other values must set them
// after Initialize or OnSpawn and before PreAppear. The content is left at scale zero, ready to
// grow.
void BaseFeedback::SetDefaults() {
    if (auto* group = GetCanvasGroup()) group->SetAlpha(1.0f);
    if (content) content->SetLocalScale(glm::vec3(0.0f));
    duration = 0.25f;
    scale = 1.0f;
    rotationAngle = 30.0f;
    rotationRepeat = 5;
    appearPosition = {0.0f, 0.0f};
    disappearPosition = {0.0f, 50.0f};
    hasFadeOnDisappear = true;
}

void BaseFeedback::Initialize() {
    SetDefaults();
}

void BaseFeedback::StopContentTweens() {
    if (content) engine::Tweens::KillById(engine::TweenId(*content));
}

void BaseFeedback::OnSpawn() {
    // Stopped before the reset, or a running tween would write over the defaults.
    StopContentTweens();
    SetDefaults();
}

void BaseFeedback::OnDespawn() {
    StopContentTweens();
    SetDefaults();
}

void BaseFeedback::PreAppear() {
    StopContentTweens();
    // The sign is kept, so the wobble's direction is drawn anew from the last one at each appearance.
    if (engine::Random::Range(0, 2) == 1) rotationAngle = -rotationAngle;
    if (auto* rect = GetRectTransform()) rect->SetAnchoredPosition(appearPosition);
    if (!content) return;

    engine::RectTransform& target = *content;
    const engine::TweenId tag(target);
    // The wobble waits for both the 0.25 second pop and the first tilt. With a duration of 0.25
    // the tilt ends at 0.225, so the swings start at 0.25, and 5 of them end at 1.5.
    const float swingsAt = std::max(0.25f, 0.1f + duration / 2.0f);
    const float swingsEnd = swingsAt + duration * static_cast<float>(rotationRepeat);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The content's id is what StopContentTweens looks for.
    sequence.SetId(tag).SetLink(*this);
    sequence.Insert(0.0f, engine::TweenScale(target, glm::vec3(scale), 0.25f).SetEase(engine::Ease::OutBack));
    sequence.Insert(0.1f, engine::TweenLocalRotate(target, {0.0f, 0.0f, rotationAngle}, duration / 2.0f)
                              .SetEase(engine::Ease::InOutSine));
    sequence.Insert(swingsAt, engine::TweenLocalRotate(target, {0.0f, 0.0f, -rotationAngle}, duration)
                                  .SetLoops(rotationRepeat, engine::LoopType::Yoyo)
                                  .SetEase(engine::Ease::InOutSine));
    if (hasFadeOnDisappear) {
        // Starts with the swings and takes 0.5 seconds, so with the defaults the content has faded
        // out by 0.75 while the sequence runs on to 1.5.
        sequence.Insert(
            swingsAt, engine::TweenAnchorPos(target, disappearPosition, 0.5f).SetEase(engine::Ease::OutSine));
        if (auto* group = GetCanvasGroup()) sequence.Insert(swingsAt, engine::TweenFade(*group, 0.0f, 0.5f));
    } else {
        sequence.Insert(swingsEnd, engine::TweenLocalRotate(target, {0.0f, 0.0f, 0.0f}, duration / 2.0f)
                                       .SetEase(engine::Ease::InOutSine));
        sequence.Insert(swingsEnd + duration / 2.0f,
                        engine::TweenScale(target, glm::vec3(0.0f), 0.25f).SetEase(engine::Ease::InBack));
    }
    sequence.OnComplete([this] { Disappear(); });
}

void BaseFeedback::PostDisappear() {
    engine::Destroy(GetGameObject());
}

void BaseFeedback::OnDestroy() {
    BasePanel::OnDestroy();
    // The sequence's callback holds this object, so it must not outlive it.
    StopContentTweens();
}

} // namespace templ
