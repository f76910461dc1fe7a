/*
 * Builds the loading cover's two fixed timelines out of scale and fade tweens. Both directions
 * follow the same order: Begin, a new sequence, the inserts, then Finish with the same direction
 * flag that Begin received. The insert helpers skip an image that is not set, so a cover with only
 * some of its images still plays the remaining parts at their usual times.
 */
#include "template/presentation/panels/MaskFadePanelExtension.h"

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace templ {

namespace {

void InsertScale(engine::Sequence& sequence, float at, engine::Image* image, float scale, float duration,
                 engine::Ease ease, int64_t id) {
    if (image)
        sequence.Insert(
            at,
            engine::TweenScale(image->GetTransform(), glm::vec3(scale), duration).SetEase(ease).SetId(id));
}

void InsertFade(engine::Sequence& sequence, float at, engine::Image* image, float alpha, float duration,
                int64_t id) {
    if (image) sequence.Insert(at, engine::TweenFade(*image, alpha, duration).SetId(id));
}

} // namespace

void MaskFadePanelExtension::ApplyStartState() {
    // Full size is also where Appear's scale tweens end, so from this state they change nothing;
    // they show only when a Disappear has left the images at 40.
    if (loadingImage) loadingImage->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (coloredLoadingImage) coloredLoadingImage->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = GetRectTransform()) rect->SetAnchoredPosition({0.0f, 0.0f});
}

void MaskFadePanelExtension::Appear(std::optional<float>, std::optional<float>) {
    Begin(true);
    const int64_t id = InstanceID();
    engine::Sequence sequence = NewSequence();
    InsertScale(sequence, 0.0f, loadingImage.Get(), 1.0f, 0.4f, engine::Ease::OutSine, id);
    InsertScale(sequence, 0.0f, coloredLoadingImage.Get(), 1.0f, 0.4f, engine::Ease::OutSine, id);
    InsertFade(sequence, 0.0f, backgroundImage.Get(), 1.0f, 0.2f, id);
    // The copy fades in from 0.3 s to 0.55 s, which is the latest end among these tweens and so
    // the time of the closing callback.
    InsertFade(sequence, 0.3f, coloredLoadingImage.Get(), 1.0f, 0.25f, id);
    sequence.InsertCallback(0.55f, [] {}); // the timeline's end, also without images
    Finish(sequence, true);
}

void MaskFadePanelExtension::Disappear(std::optional<float>, std::optional<float>) {
    Begin(false);
    const int64_t id = InstanceID();
    engine::Sequence sequence = NewSequence();
    InsertScale(sequence, 0.2f, loadingImage.Get(), 40.0f, 0.6f, engine::Ease::InSine, id);
    InsertScale(sequence, 0.2f, coloredLoadingImage.Get(), 40.0f, 0.6f, engine::Ease::InSine, id);
    InsertFade(sequence, 0.3f, coloredLoadingImage.Get(), 0.0f, 0.25f, id);
    // The background starts to fade only after the copy is gone at 0.55 s and while the images
    // still grow until 0.8 s.
    InsertFade(sequence, 0.7f, backgroundImage.Get(), 0.0f, 0.2f, id);
    // 0.7 + 0.2 = 0.9 s, the end of the background fade; the empty callback holds the sequence to
    // that length when images are missing.
    sequence.InsertCallback(0.9f, [] {});
    Finish(sequence, false);
}

} // namespace templ
