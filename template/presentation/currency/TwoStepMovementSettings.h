#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"

namespace templ {

// A flight in two tweens: a short spread in one direction, then the move to the target.
struct TwoStepMovementSettings {
    float Delay = 0.0f;
    float SpreadTime = 1.0f;
    float SpreadMinSpeed = 25.0f;
    float SpreadMaxSpeed = 100.0f;
    float MoveTime = 1.0f;
    glm::vec2 SpreadDirection{0.0f, 0.0f};
    // Unset: the tweening library's default ease.
    std::optional<engine::Ease> SpreadEaseType;
    std::optional<engine::Ease> MoveEaseType;
};

} // namespace templ
