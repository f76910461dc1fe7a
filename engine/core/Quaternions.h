#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Rotation helpers on top of glm::quat. Left-handed, Y up, Z forward: a positive angle about +Y turns +Z
// towards +X, about +X turns +Z towards -Y, about +Z turns +X towards +Y. Angles are degrees.
class Quaternions {
public:
    static constexpr glm::quat Identity{1.0f, 0.0f, 0.0f, 0.0f}; // (w, x, y, z)

    // Applies z, then x, then y: Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z,
    // Forward).
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Euler(float x, float y, float z);
    // Inverse of Euler with each angle in [0, 360). At x = 90 or 270 (gimbal lock) z is 0 and y carries the
    // whole turn about the vertical.
    static glm::vec3 EulerAngles(const glm::quat& rotation);
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    // The rotation's angle in degrees [0, 180] and unit axis; identity gives angle 0 and axis +X.
    static void ToAngleAxis(const glm::quat& rotation, float& degrees, glm::vec3& axis);

    // Maps +Z to forward and +Y as close to up as it can. Zero forward gives identity; up parallel to forward
    // gives the shortest turn from +Z to forward.
    static glm::quat LookRotation(const glm::vec3& forward,
                                  const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
    // Shortest rotation taking the direction of from to that of to.
    static glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

    // Spherical interpolation the short way round; t clamped.
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
    // SlerpUnclamped between two fixed orientations, its angle worked out once for many steps.
    class SlerpPath {
    public:
        SlerpPath() = default;
        SlerpPath(const glm::quat& a, const glm::quat& b);
        glm::quat At(float t) const;

    private:
        glm::quat from = Identity;
        glm::quat to = Identity; // on the same side as from, so the way is the short one
        float angle = 0.0f;
        float inverseSin = 0.0f; // 1 / sin(angle); 0: the orientations are close enough to lerp
    };
    // Normalised linear interpolation the short way round; t clamped.
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
    // Turns from towards to by at most maxDegrees, landing on to exactly.
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

    // Angle in degrees [0, 180] between two orientations.
    static float Angle(const glm::quat& a, const glm::quat& b);
    static glm::quat Inverse(const glm::quat& rotation);
    // rotation * vector.
    static glm::vec3 Rotate(const glm::quat& rotation, const glm::vec3& vector);
    static float Dot(const glm::quat& a, const glm::quat& b);
    // Unit quaternion; a (near) zero quaternion gives identity.
    static glm::quat Normalize(const glm::quat& rotation);
};

} // namespace engine
