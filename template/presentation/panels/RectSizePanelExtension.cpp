#include "template/presentation/panels/RectSizePanelExtension.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/ui/RectTransform.h"

namespace templ {

void RectSizePanelExtension::ApplyStartState() {
    const float side = isActiveAtStart ? appearSize : disappearSize;
    if (auto* rect = GetRectTransform()) engine::TweenSizeDelta(*rect, {side, side}, 0.0f);
}

void RectSizePanelExtension::Appear(std::optional<float> delay, std::optional<float> duration) {
    Play(true, delay, duration);
}

void RectSizePanelExtension::Disappear(std::optional<float> delay, std::optional<float> duration) {
    Play(false, delay, duration);
}

void RectSizePanelExtension::Play(bool appearing, std::optional<float> delay, std::optional<float> duration) {
    Begin(appearing);
    engine::Sequence sequence = NewSequence();
    sequence.AppendInterval(delay.value_or(appearing ? appearDelay : disappearDelay));
    const float side = appearing ? appearSize : disappearSize;
    if (auto* rect = GetRectTransform())
        sequence.Append(
            engine::TweenSizeDelta(*rect, {side, side},
                                   duration.value_or(appearing ? appearDuration : disappearDuration))
                .SetEase(appearing ? appearEase : disappearEase)
                .SetId(InstanceID()));
    Finish(sequence, appearing);
}

} // namespace templ
