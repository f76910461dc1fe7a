/*
 * Implements vector arithmetic for 2D and 3D, with most of the branching logic in templates that
 * both sizes share. The public overloads forward to those templates or to GLM, so a change to a
 * template affects both sizes. Inputs too short to have a direction get a defined result instead
 * of a division by zero. The functions keep no state between calls; SmoothDamp hands its velocity
 * back through the caller's variable.
 */
#include "engine/core/Vectors.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Compared with lengths, not squared lengths: shorter vectors normalise to zero and make
// SlerpUnclamped fall back to a straight line.
constexpr float kNormalizeEpsilon = 1e-5f;
// Below this squared length a vector has no usable direction.
constexpr float kSqrZero = 1e-15f;

template <typename V>
V MoveTowardsImpl(const V& current, const V& target, float maxDistanceDelta) {
    const V delta = target - current;
    const float sqr = glm::dot(delta, delta);
    // The zero test protects the division below. A negative maxDistanceDelta skips the arrival
    // test and moves away from the target. From (0, 0) towards (3, 4) with a delta of 2, the
    // result is (1.2, 1.6).
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

template <typename V>
float AngleImpl(const V& from, const V& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kSqrZero) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

template <typename V>
V ClampMagnitudeImpl(const V& vector, float maxLength) {
    const float sqr = glm::dot(vector, vector);
    // Comparing squares avoids a root for vectors already short enough, and a zero vector never
    // reaches the division. (3, 4) limited to 2 becomes (1.2, 1.6).
    if (sqr > maxLength * maxLength) return vector / std::sqrt(sqr) * maxLength;
    return vector;
}

template <typename V>
V NormalizedImpl(const V& v) {
    const float length = std::sqrt(glm::dot(v, v));
    if (length > kNormalizeEpsilon) return v / length;
    return V(0.0f);
}

// Advances a critically damped spring by one time step. The velocity is both input and output, so
// the caller must keep it between steps. The target is a copy because the speed limit may shift
// it.
template <typename V>
V SmoothDampImpl(const V& current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN step also returns here; the velocity is left as it was.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 it gives 1 / 2.715, about 0.3683, against
    // 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    V change = current - target;
    // Limits speed by limiting the distance the spring sees: maxSpeed 10 with smoothTime 0.5
    // allows 5 units. An infinite maxSpeed disables the limit.
    const float maxChange = maxSpeed * smoothTime;
    const float sqr = glm::dot(change, change);
    if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
    // Rebased to match the limited distance; the overshoot test below still needs the real target.
    target = current - change;
    // Computed before the velocity is overwritten, since the output also depends on the old one.
    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    // Stepped past the target: stop on it.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Cleared so that the next step does not carry on past the target.
        velocity = V(0.0f);
    }
    return output;
}

} // namespace

glm::vec2 Vectors::Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

glm::vec3 Vectors::Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

glm::vec2 Vectors::LerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t) {
    // A t outside 0 to 1 extrapolates: going from 0 to 10 with t = 1.5 gives 15.
    return a + (b - a) * t;
}

glm::vec3 Vectors::LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

glm::vec3 Vectors::Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Turns the direction and blends the length separately. From (2, 0, 0) to (0, 4, 0) at t = 0.5,
// the result points 45 degrees between them with length 3.
glm::vec3 Vectors::SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const glm::vec3 dirA = a / lengthA;
    const glm::vec3 dirB = b / lengthB;
    const float cosine = Mathf::Clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float length = lengthA + (lengthB - lengthA) * t;
    // Nearly parallel directions have a cross product too small to give a reliable axis, so only
    // the length is blended.
    if (angle < 1e-6f) return dirA * length;
    glm::vec3 axis = glm::cross(dirA, dirB);
    if (glm::dot(axis, axis) < 1e-12f) {
        // Opposite directions: any axis at right angles to a will do; prefer the one nearest Up so that
        // horizontal vectors swing round horizontally.
        axis = Up - dirA * glm::dot(Up, dirA);
        // When a lies along Up, the subtraction above leaves almost nothing, so Right supplies the
        // axis.
        if (glm::dot(axis, axis) < 1e-12f) axis = Right - dirA * glm::dot(Right, dirA);
    }
    const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return (turn * dirA) * length;
}

glm::vec2 Vectors::MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

glm::vec3 Vectors::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

float Vectors::Angle(const glm::vec2& from, const glm::vec2& to) {
    return AngleImpl(from, to);
}

float Vectors::Angle(const glm::vec3& from, const glm::vec3& to) {
    return AngleImpl(from, to);
}

float Vectors::SignedAngle(const glm::vec2& from, const glm::vec2& to) {
    // Positive when the turn runs from +X towards +Y: (1, 0) to (0, 1) gives 1, hence +90 degrees.
    const float cross = from.x * to.y - from.y * to.x;
    return AngleImpl(from, to) * Mathf::Sign(cross);
}

float Vectors::SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    // With GLM's cross product, cross(+Z, +X) = +Y, which matches a positive turn about +Y.
    const float side = glm::dot(axis, glm::cross(from, to));
    // Only the sign of side counts, so the axis need not be unit length; reversing it reverses the
    // result. The angle itself is measured between the vectors, not around the axis.
    return AngleImpl(from, to) * Mathf::Sign(side);
}

glm::vec3 Vectors::Project(const glm::vec3& vector, const glm::vec3& onNormal) {
    const float sqr = glm::dot(onNormal, onNormal);
    if (sqr < kSqrZero) return Zero;
    // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (2, 0,
    // 0) gives 6 / 4 * 2 = 3 along x.
    return onNormal * (glm::dot(vector, onNormal) / sqr);
}

glm::vec3 Vectors::ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal) {
    // For a normal too short to use, Project returns zero and the vector comes back unchanged.
    return vector - Project(vector, planeNormal);
}

glm::vec2 Vectors::Reflect(const glm::vec2& inDirection, const glm::vec2& normal) {
    // The normal must be unit length, or the reflection is scaled wrongly. (1, -1) against (0, 1)
    // has dot product -1 and becomes (1, 1).
    return inDirection - 2.0f * glm::dot(normal, inDirection) * normal;
}

glm::vec3 Vectors::Reflect(const glm::vec3& inDirection, const glm::vec3& normal) {
    return inDirection - 2.0f * glm::dot(normal, inDirection) * normal;
}

glm::vec2 Vectors::ClampMagnitude(const glm::vec2& vector, float maxLength) {
    return ClampMagnitudeImpl(vector, maxLength);
}

glm::vec3 Vectors::ClampMagnitude(const glm::vec3& vector, float maxLength) {
    return ClampMagnitudeImpl(vector, maxLength);
}

float Vectors::Distance(const glm::vec2& a, const glm::vec2& b) {
    return glm::length(b - a);
}

float Vectors::Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(b - a);
}

float Vectors::Magnitude(const glm::vec2& v) {
    return glm::length(v);
}

float Vectors::Magnitude(const glm::vec3& v) {
    return glm::length(v);
}

float Vectors::SqrMagnitude(const glm::vec2& v) {
    // Avoids the square root, which suits comparisons against a squared distance.
    return glm::dot(v, v);
}

float Vectors::SqrMagnitude(const glm::vec3& v) {
    return glm::dot(v, v);
}

glm::vec2 Vectors::Normalized(const glm::vec2& v) {
    return NormalizedImpl(v);
}

glm::vec3 Vectors::Normalized(const glm::vec3& v) {
    return NormalizedImpl(v);
}

glm::vec3 Vectors::Cross(const glm::vec3& a, const glm::vec3& b) {
    // The order matters: swapping a and b negates the result.
    return glm::cross(a, b);
}

float Vectors::Dot(const glm::vec2& a, const glm::vec2& b) {
    return glm::dot(a, b);
}

float Vectors::Dot(const glm::vec3& a, const glm::vec3& b) {
    return glm::dot(a, b);
}

glm::vec2 Vectors::Scale(const glm::vec2& a, const glm::vec2& b) {
    return a * b;
}

glm::vec3 Vectors::Scale(const glm::vec3& a, const glm::vec3& b) {
    return a * b;
}

glm::vec2 Vectors::Min(const glm::vec2& a, const glm::vec2& b) {
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    return glm::min(a, b);
}

glm::vec3 Vectors::Min(const glm::vec3& a, const glm::vec3& b) {
    return glm::min(a, b);
}

glm::vec2 Vectors::Max(const glm::vec2& a, const glm::vec2& b) {
    return glm::max(a, b);
}

glm::vec3 Vectors::Max(const glm::vec3& a, const glm::vec3& b) {
    return glm::max(a, b);
}

glm::vec2 Vectors::SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampImpl(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 Vectors::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampImpl(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec2 Vectors::SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity,
                              float smoothTime, float deltaTime) {
    // Without a maxSpeed argument the distance limit in SmoothDampImpl is meant to have no effect.
    return SmoothDampImpl(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
}

glm::vec3 Vectors::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                              float smoothTime, float deltaTime) {
    return SmoothDampImpl(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
}

} // namespace engine
