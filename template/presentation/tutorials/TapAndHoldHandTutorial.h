#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "template/presentation/tutorials/BaseHandTutorial.h"

namespace templ {

// Press, hold with a wobble while a circle grows under the finger, release, then a hop to a random
// candidate and again.
class TapAndHoldHandTutorial : public BaseHandTutorial {
public:
    static constexpr float CircleGrowTime = 4.0f;
    static inline const glm::vec2 CircleSize{60.0f, 60.0f};

    // Scene data.
    engine::Ref<engine::Image> circleImage;

    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst = true) override;
};

} // namespace templ
