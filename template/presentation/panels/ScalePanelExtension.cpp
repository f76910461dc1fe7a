#include "template/presentation/panels/ScalePanelExtension.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace templ {

void ScalePanelExtension::ApplyStartState() {
    if (auto* rect = GetRectTransform()) rect->SetLocalScale(isVisibleAtStart ? appearScale : disappearScale);
}

void ScalePanelExtension::Appear(std::optional<float> delay, std::optional<float> duration) {
    Begin(true);
    engine::Sequence sequence = NewSequence();
    sequence.AppendInterval(delay.value_or(appearDelay));
    if (auto* rect = GetRectTransform())
        sequence.Append(engine::TweenScale(*rect, appearScale, duration.value_or(appearDuration))
                            .SetEase(appearEase)
                            .SetId(InstanceID()));
    Finish(sequence, true);
}

void ScalePanelExtension::Disappear(std::optional<float> delay, std::optional<float> duration) {
    Begin(false);
    engine::Sequence sequence = NewSequence();
    sequence.AppendInterval(delay.value_or(disappearDelay));
    if (auto* rect = GetRectTransform())
        sequence.Append(engine::TweenScale(*rect, disappearScale, duration.value_or(disappearDuration)));
    sequence.SetEase(disappearEase);
    Finish(sequence, false);
}

} // namespace templ
