/*
 * Supplies the alpha targets and the tween for a fade, and leaves timing to the inherited Play.
 */
#include "template/presentation/panels/FadePanelExtension.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace templ {

// Jumps to the alpha without a tween; with the default fields that is 0.
void FadePanelExtension::ApplyStartState() {
    if (auto* group = GetCanvasGroup()) group->SetAlpha(isVisibleAtStart ? appearFade : disappearFade);
}

void FadePanelExtension::Appear(std::optional<float> delay, std::optional<float> duration) {
    Play(true, delay, duration, FadeTo(appearFade));
}

void FadePanelExtension::Disappear(std::optional<float> delay, std::optional<float> duration) {
    Play(false, delay, duration, FadeTo(disappearFade));
}

// Play receives a maker, not a tween, so the duration is filled in when it is called. Without a
// canvas group it yields an empty tween.
TimedPanelExtension::TweenMaker FadePanelExtension::FadeTo(float alpha) {
    return [this, alpha](float duration) {
        auto* group = GetCanvasGroup();
        return group ? engine::TweenFade(*group, alpha, duration) : engine::Tween();
    };
}

} // namespace templ
