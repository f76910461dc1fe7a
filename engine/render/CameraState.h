#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// What a virtual camera asks of the real camera's lens.
struct LensSettings {
    float fieldOfView = 60.0f;     // vertical, degrees
    float orthographicSize = 5.0f; // half height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float dutch = 0.0f; // roll about the view direction, degrees

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

// A camera pose and lens as the rig computes it. The raw pose is the body and aim's result; the final
// pose adds the noise.
struct CameraState {
    glm::vec3 rawPosition{0.0f};
    glm::quat rawRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;

    // Positions straight, rotations the short way round, lens values straight; t clamped to [0, 1].
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

} // namespace engine
