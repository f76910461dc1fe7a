/*
 * Works out a damped camera position behind a target. Solve first turns the stored frame towards
 * the one TargetFrame asks for, then closes part of the gap to the offset point along that frame's
 * axes. The frame persists between calls.
 */
#include "engine/render/FollowBody.h"

#include <cmath>

#include "engine/core/Quaternions.h"

namespace engine {

float FollowBody::DampFactor(float seconds, float deltaTime) {
    if (seconds <= 0.0f) return 1.0f;
    if (deltaTime <= 0.0f) return 0.0f;
    // 1 % of the way left after `seconds`.
    return 1.0f - std::pow(0.01f, deltaTime / seconds);
}

glm::quat FollowBody::TargetFrame(const Transform& target) const {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    switch (binding) {
    case BindingMode::WorldSpace:
        return Quaternions::Identity;
    case BindingMode::LockToTarget:
        return target.Rotation();
    case BindingMode::LockToTargetNoRoll:
        return Quaternions::LookRotation(target.Forward(), up);
    case BindingMode::LockToTargetWithWorldUp: {
        glm::vec3 forward = target.Forward();
        forward.y = 0.0f;
        // Looking straight up or down has no heading; keep the last one.
        if (glm::length(forward) < 1e-5f) return frame;
        return Quaternions::LookRotation(forward, up);
    }
    }
    return Quaternions::Identity;
}

glm::vec3 FollowBody::Solve(const Transform& target, const glm::vec3& previous, bool previousValid,
                            float deltaTime) {
    const glm::quat wanted = TargetFrame(target);
    // Without a valid previous position the frame snaps, so no old turn leaks in.
    frame = previousValid ? Quaternions::Slerp(frame, wanted, DampFactor(yawDamping, deltaTime)) : wanted;
    const glm::vec3 desired = target.Position() + frame * followOffset;
    if (!previousValid) return desired;
    // The gap is rotated into the frame so each axis can be damped separately, then rotated back.
    glm::vec3 local = glm::inverse(frame) * (desired - previous);
    local.x *= DampFactor(damping.x, deltaTime);
    local.y *= DampFactor(damping.y, deltaTime);
    local.z *= DampFactor(damping.z, deltaTime);
    return previous + frame * local;
}

} // namespace engine
