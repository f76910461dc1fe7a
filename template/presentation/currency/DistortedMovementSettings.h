#pragma once

#include <glm/glm.hpp>

namespace templ {

// How one flying piece curves on its way: a sideways pull that fades out, and its speed.
struct DistortedMovementSettings {
    glm::vec2 DistortionDirection{0.0f, 0.0f};
    float DistortionMagnitude = 1.0f;
    float DistortionFadeTime = 1.0f;
    // Root-canvas units a second at 60 frames a second.
    float Speed = 1000.0f;
    float Delay = 0.0f;
};

} // namespace templ
