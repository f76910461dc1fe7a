/*
 * Plays a one-property panel animation in either direction: the direction picks the delay,
 * duration and ease, and Finish closes the sequence even when no tween was made.
 */
#include "template/presentation/panels/TimedPanelExtension.h"

namespace templ {

void TimedPanelExtension::Play(bool appearing, std::optional<float> delay, std::optional<float> duration,
                               const TweenMaker& make, bool easeWholeSequence) {
    Begin(appearing);
    engine::Sequence sequence = NewSequence();
    sequence.AppendInterval(delay.value_or(appearing ? appearDelay : disappearDelay));
    const engine::Ease ease = appearing ? appearEase : disappearEase;
    engine::Tween tween = make(duration.value_or(appearing ? appearDuration : disappearDuration));
    if (tween) {
        if (easeWholeSequence)
            sequence.Append(tween);
        else
            sequence.Append(tween.SetEase(ease).SetId(InstanceID()));
    }
    // The ease bends the delay too, so the tween may start earlier or later than set.
    if (easeWholeSequence) sequence.SetEase(ease);
    Finish(sequence, appearing);
}

} // namespace templ
