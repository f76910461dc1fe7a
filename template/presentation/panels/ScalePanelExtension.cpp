/*
 * Animates the rectangle's local scale by handing Play a tween maker for each direction's target.
 */
#include "template/presentation/panels/ScalePanelExtension.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace templ {

void ScalePanelExtension::ApplyStartState() {
    // Set directly, without a tween, so the starting scale holds as soon as this returns.
    if (auto* rect = GetRectTransform()) rect->SetLocalScale(isVisibleAtStart ? appearScale : disappearScale);
}

void ScalePanelExtension::Appear(std::optional<float> delay, std::optional<float> duration) {
    Play(true, delay, duration, ScaleTo(appearScale));
}

void ScalePanelExtension::Disappear(std::optional<float> delay, std::optional<float> duration) {
    Play(false, delay, duration, ScaleTo(disappearScale), true);
}

TimedPanelExtension::TweenMaker ScalePanelExtension::ScaleTo(const glm::vec3& scale) {
    // The scale is captured by value because the parameter is a reference and the maker can
    // outlive this call; a later change to the fields does not alter a maker already built.
    return [this, scale](float duration) {
        auto* rect = GetRectTransform();
        return rect ? engine::TweenScale(*rect, scale, duration) : engine::Tween();
    };
}

} // namespace templ
