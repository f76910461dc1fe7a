/*
 * Animates the rectangle's size towards one side length per direction, with SizeTo binding the
 * target and leaving the duration open until the tween is made.
 */
#include "template/presentation/panels/RectSizePanelExtension.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/ui/RectTransform.h"

namespace templ {

void RectSizePanelExtension::ApplyStartState() {
    // Calls the maker directly with a duration of zero, so neither delay nor Play is involved.
    SizeTo(isActiveAtStart ? appearSize : disappearSize)(0.0f);
}

void RectSizePanelExtension::Appear(std::optional<float> delay, std::optional<float> duration) {
    Play(true, delay, duration, SizeTo(appearSize));
}

void RectSizePanelExtension::Disappear(std::optional<float> delay, std::optional<float> duration) {
    Play(false, delay, duration, SizeTo(disappearSize));
}

TimedPanelExtension::TweenMaker RectSizePanelExtension::SizeTo(float side) {
    return [this, side](float duration) {
        // Looked up when the tween is made rather than when the maker is; without a rectangle the
        // result is an empty tween.
        auto* rect = GetRectTransform();
        return rect ? engine::TweenSizeDelta(*rect, {side, side}, duration) : engine::Tween();
    };
}

} // namespace templ
