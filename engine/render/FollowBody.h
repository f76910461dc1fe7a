#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

// The body of a VirtualCamera on the same object: keeps the camera at an offset from the follow target,
// expressed in a frame that the binding mode takes from the target, and follows it with damping.
//
// Damping is a time per axis of that frame (x, y, z): after that many seconds of a still target the
// camera has covered 99 % of the way (exponential); 0 places it at once. Yaw damping does the same for
// the frame's turn. Time is the rig's (scaled) frame time, so nothing moves while the time scale is 0.
class FollowBody : public Component {
public:
    enum class BindingMode {
        LockToTargetWithWorldUp, // the target's heading only (turns about world up)
        LockToTargetNoRoll,      // the target's heading and pitch
        LockToTarget,            // the target's full rotation
        WorldSpace,              // world axes
    };

    BindingMode Binding() const { return binding; }
    void SetBinding(BindingMode value) { binding = value; }
    glm::vec3 FollowOffset() const { return followOffset; }
    void SetFollowOffset(const glm::vec3& value) { followOffset = value; }
    glm::vec3 Damping() const { return damping; }
    void SetDamping(const glm::vec3& seconds) { damping = seconds; }
    float YawDamping() const { return yawDamping; }
    void SetYawDamping(float seconds) { yawDamping = seconds; }

    // Where the camera stands this frame: from `previous` (the last raw position) towards the target
    // position, or at it when there is no previous position.
    glm::vec3 Solve(const Transform& target, const glm::vec3& previous, bool previousValid, float deltaTime);

    // The fraction of the remaining way that damping `seconds` covers in `deltaTime`.
    static float DampFactor(float seconds, float deltaTime);

private:
    glm::quat TargetFrame(const Transform& target) const;

    BindingMode binding = BindingMode::LockToTargetWithWorldUp;
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
    glm::vec3 damping{1.0f, 1.0f, 1.0f};
    float yawDamping = 0.0f;
    glm::quat frame{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine
