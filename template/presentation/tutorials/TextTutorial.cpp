/*
 * Shows a text box by scaling the hint's own rectangle, in place of the base's fade and hand
 * animation. The anchor only feeds the list of candidate positions, which PreAppear reads when the
 * hint pops in. PreDisappear shrinks the hint and destroys it once the tween completes.
 */
#include "template/presentation/tutorials/TextTutorial.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace templ {

void TextTutorial::SetDefaults() {
    duration = 0.15f;
    scale = 1.0f;
    rotation = 0.0f;
    text.clear();
    textOffset = {0.0f, 0.0f};
    ease = engine::Ease::OutBack;
    SetAppearPosition({0.0f, 0.0f});
}

// Nothing to animate, but the base declares this pure virtual, so the class can't be instantiated
// without it.
void TextTutorial::PlayHandAnimation(bool) {}

void TextTutorial::SetAnchor(engine::RectTransform* anchor) {
    if (!anchor) return;
    anchorRT = anchor;
    const glm::vec3 local = anchor->LocalPosition();
    SetAppearPosition({local.x, local.y});
}

void TextTutorial::Reposition() {
    if (!anchorRT) return;
    const glm::vec3 local = anchorRT->LocalPosition();
    // The candidate is updated along with the rectangle, or the next PreAppear would put the hint
    // back at the old place.
    SetAppearPosition({local.x, local.y});
    if (engine::RectTransform* rect = GetRectTransform()) rect->SetAnchoredPosition({local.x, local.y});
}

void TextTutorial::PreAppear() {
    if (textArea)
        textArea->GetTransform().SetRotation(
            glm::angleAxis(glm::radians(rotation), glm::vec3(0.0f, 0.0f, 1.0f)));
    if (engine::RectTransform* rect = GetRectTransform()) {
        rect->SetAnchoredPosition(RandomCandidate());
        // A scale tween still running would fight the new one over the same value, so it ends
        // before the scale drops to 0.
        engine::KillTweens(*rect);
        rect->SetLocalScale(glm::vec3(0.0f));
        engine::TweenScale(*rect, scale, duration).SetEase(ease);
    }
    if (!textArea) return;
    if (IsBlank(text)) {
        engine::Log::Debug(BlankText);
        textArea->GetGameObject().SetActive(false);
    } else {
        SetText(text, false);
    }
}

void TextTutorial::PreDisappear() {
    engine::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    engine::KillTweens(*rect);
    engine::TweenScale(*rect, 0.0f, duration).SetEase(engine::Ease::InBack).OnComplete([this] {
        // Runs only after the shrink has finished; destroying the hint earlier would cut the
        // animation off.
        SetDefaults();
        engine::Destroy(GetGameObject());
    });
}

} // namespace templ
