#pragma once

#include <glm/glm.hpp>

#include "template/presentation/tutorials/BaseHandTutorial.h"

namespace templ {

// Press, slide to To, release. PingPong plays that back and forth without end; Restart fades in, presses,
// slides, fades out and starts again from the start point.
class SlideHandTutorial : public BaseHandTutorial {
public:
    glm::vec2 To() const { return to; }
    void SetTo(const glm::vec2& value) { to = value; }
    bool HasTapAnimation() const { return hasTapAnimation; }
    void SetHasTapAnimation(bool value) { hasTapAnimation = value; }

    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst = true) override;

private:
    glm::vec2 to{200.0f, 0.0f};
    bool hasTapAnimation = true;
};

} // namespace templ
