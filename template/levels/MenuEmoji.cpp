/*
 * Sets up an emoji image's sprite and looping tweens in one call, with the scale and rock part
 * optional.
 */
#include "template/levels/MenuEmoji.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/extensions/IEnumerableExtensions.h"

namespace templ {

void MenuEmoji::Animate(engine::Image* emojiImage, const std::vector<engine::Ref<engine::Sprite>>& emojis,
                        bool withScaleAndRock) {
    if (!emojiImage) return;
    // An empty list leaves the image's present sprite in place.
    if (!emojis.empty()) emojiImage->SetSprite(IEnumerableExtensions::GetRandom(emojis).Get());
    // The target is taken from the position at the time of the call: from height 100 the image
    // moves between 100 and 125, one second each way.
    if (auto* rect = emojiImage->GetComponent<engine::RectTransform>())
        engine::TweenAnchorPos(*rect, rect->AnchoredPosition() + glm::vec2(0.0f, 25.0f), 1.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (!withScaleAndRock) return;
    engine::Transform& transform = emojiImage->GetTransform();
    // Starts from zero so that the tween to 1 is seen as growth.
    transform.SetLocalScale(glm::vec3(0.0f));
    engine::TweenScale(transform, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    engine::TweenLocalRotate(transform, glm::vec3(0.0f, 0.0f, 15.0f), 1.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

} // namespace templ
