#pragma once

#include <glm/glm.hpp>

namespace engine {

// Vector helpers on top of GLM. Coordinates are left-handed: X right, Y up, Z forward. Angles are degrees;
// interpolation is clamped unless the name says Unclamped.
class Vectors {
public:
    static constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    static constexpr glm::vec3 Back{0.0f, 0.0f, -1.0f};
    static constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};
    static constexpr glm::vec3 Right{1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 Left{-1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 One{1.0f, 1.0f, 1.0f};
    static constexpr glm::vec3 Zero{0.0f, 0.0f, 0.0f};

    static glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec2 LerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t);
    static glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
    // Turns a's direction towards b's along the great circle while its length goes linearly from |a| to
    // |b|. Falls back to Lerp when either vector is zero.
    static glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
    // Moves at most maxDistanceDelta towards target, landing on it exactly.
    static glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta);
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);

    // Unsigned angle in [0, 180]; 0 when either vector is zero.
    static float Angle(const glm::vec2& from, const glm::vec2& to);
    static float Angle(const glm::vec3& from, const glm::vec3& to);
    // Positive when from turns counter-clockwise to to (+X towards +Y).
    static float SignedAngle(const glm::vec2& from, const glm::vec2& to);
    // Positive when a positive rotation about axis turns from towards to (about +Y: +Z towards +X).
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

    static glm::vec3 Project(const glm::vec3& vector, const glm::vec3& onNormal);
    static glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal);
    // Mirror of inDirection off the plane with the given unit normal.
    static glm::vec2 Reflect(const glm::vec2& inDirection, const glm::vec2& normal);
    static glm::vec3 Reflect(const glm::vec3& inDirection, const glm::vec3& normal);
    static glm::vec2 ClampMagnitude(const glm::vec2& vector, float maxLength);
    static glm::vec3 ClampMagnitude(const glm::vec3& vector, float maxLength);

    static float Distance(const glm::vec2& a, const glm::vec2& b);
    static float Distance(const glm::vec3& a, const glm::vec3& b);
    static float Magnitude(const glm::vec2& v);
    static float Magnitude(const glm::vec3& v);
    static float SqrMagnitude(const glm::vec2& v);
    static float SqrMagnitude(const glm::vec3& v);
    // Unit vector; vectors shorter than 1e-5 give zero instead of NaN.
    static glm::vec2 Normalized(const glm::vec2& v);
    static glm::vec3 Normalized(const glm::vec3& v);

    static glm::vec3 Cross(const glm::vec3& a, const glm::vec3& b);
    static float Dot(const glm::vec2& a, const glm::vec2& b);
    static float Dot(const glm::vec3& a, const glm::vec3& b);
    // Component-wise product.
    static glm::vec2 Scale(const glm::vec2& a, const glm::vec2& b);
    static glm::vec3 Scale(const glm::vec3& a, const glm::vec3& b);
    static glm::vec2 Min(const glm::vec2& a, const glm::vec2& b);
    static glm::vec3 Min(const glm::vec3& a, const glm::vec3& b);
    static glm::vec2 Max(const glm::vec2& a, const glm::vec2& b);
    static glm::vec3 Max(const glm::vec3& a, const glm::vec3& b);

    // Vector form of Mathf::SmoothDamp: never passes target; the length of the step is limited by maxSpeed.
    static glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);
    // Unlimited speed. The last argument is the frame time, not a speed limit.
    static glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                                float smoothTime, float deltaTime);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float deltaTime);
};

} // namespace engine
