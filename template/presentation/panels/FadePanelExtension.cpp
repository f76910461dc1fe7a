#include "template/presentation/panels/FadePanelExtension.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace templ {

void FadePanelExtension::ApplyStartState() {
    if (auto* group = GetCanvasGroup()) group->SetAlpha(isVisibleAtStart ? appearFade : disappearFade);
}

void FadePanelExtension::Appear(std::optional<float> delay, std::optional<float> duration) {
    Play(true, delay, duration);
}

void FadePanelExtension::Disappear(std::optional<float> delay, std::optional<float> duration) {
    Play(false, delay, duration);
}

void FadePanelExtension::Play(bool appearing, std::optional<float> delay, std::optional<float> duration) {
    Begin(appearing);
    engine::Sequence sequence = NewSequence();
    sequence.AppendInterval(delay.value_or(appearing ? appearDelay : disappearDelay));
    if (auto* group = GetCanvasGroup())
        sequence.Append(engine::TweenFade(*group, appearing ? appearFade : disappearFade,
                                          duration.value_or(appearing ? appearDuration : disappearDuration))
                            .SetEase(appearing ? appearEase : disappearEase)
                            .SetId(InstanceID()));
    Finish(sequence, appearing);
}

} // namespace templ
