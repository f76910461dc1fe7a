/*
 * Runs the figure-eight hint by setting an animator's speed, with no tween sequence of its own:
 * the defaults hold it at speed 0, and starting the animation places the hint and sets the clip
 * going.
 */
#include "template/presentation/tutorials/EightSlideHandTutorial.h"

#include "engine/scene/GameObject.h"

namespace templ {

engine::Animator* EightSlideHandTutorial::GetAnimator() {
    if (!_animator) _animator = GetComponentInChildren<engine::Animator>(true);
    return _animator.Get();
}

void EightSlideHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    SetKindDefaults(1.5f, 0.5f, {0.0f, -250.0f});
    if (engine::Animator* animator = GetAnimator()) animator->SetSpeed(0.0f);
}

void EightSlideHandTutorial::PlayHandAnimation(bool) {
    KillAnimation();
    if (handContainer) handContainer->SetLocalScale(glm::vec3(scale));
    ShowHandAtOnce();
    if (engine::RectTransform* rect = GetRectTransform()) rect->SetAnchoredPosition(RandomCandidate());
    if (engine::Animator* animator = GetAnimator()) {
        animator->Play("");
        // Speed is the inverse of duration, so the default 1.5 s gives about 0.67. A duration of
        // zero or less stops the player instead of dividing by zero.
        animator->SetSpeed(duration > 0.0f ? 1.0f / duration : 0.0f);
    }
}

} // namespace templ
