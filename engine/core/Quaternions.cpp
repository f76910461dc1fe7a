#include "engine/core/Quaternions.h"

#include "engine/core/Mathf.h"
#include "engine/core/Vectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kRad2Deg = 180.0 / std::numbers::pi;

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // A tiny negative angle rounds up to 360 in float.
    if (result >= 360.0f) result = 0.0f;
    return result;
}

} // namespace

glm::quat Quaternions::Euler(const glm::vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::quat Quaternions::Euler(float x, float y, float z) {
    return AngleAxis(y, Vectors::Up) * AngleAxis(x, Vectors::Right) * AngleAxis(z, Vectors::Forward);
}

glm::vec3 Quaternions::EulerAngles(const glm::quat& rotation) {
    // Work in double from the rotation matrix R = Ry * Rx * Rz, whose entries are
    //   R12 = -sin x, R02 = sin y cos x, R22 = cos y cos x, R10 = cos x sin z, R11 = cos x cos z.
    double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12) return glm::vec3(0.0f);
    x /= length;
    y /= length;
    z /= length;
    w /= length;
    const double r00 = 1.0 - 2.0 * (y * y + z * z);
    const double r02 = 2.0 * (x * z + w * y);
    const double r10 = 2.0 * (x * y + w * z);
    const double r11 = 1.0 - 2.0 * (x * x + z * z);
    const double r12 = 2.0 * (y * z - w * x);
    const double r20 = 2.0 * (x * z - w * y);
    const double r22 = 1.0 - 2.0 * (x * x + y * y);

    const double cosX = std::sqrt(r02 * r02 + r22 * r22);
    double ex, ey, ez;
    if (cosX < 1e-5) {
        // Gimbal lock: y and z turn about the same axis, so all of it goes to y.
        ex = r12 < 0.0 ? 90.0 : -90.0;
        ey = std::atan2(-r20, r00) * kRad2Deg;
        ez = 0.0;
    } else {
        ex = std::atan2(-r12, cosX) * kRad2Deg;
        ey = std::atan2(r02, r22) * kRad2Deg;
        ez = std::atan2(r10, r11) * kRad2Deg;
    }
    return glm::vec3(WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez));
}

glm::quat Quaternions::AngleAxis(float degrees, const glm::vec3& axis) {
    const glm::vec3 unit = Vectors::Normalized(axis);
    if (unit == Vectors::Zero) return Identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

void Quaternions::ToAngleAxis(const glm::quat& rotation, float& degrees, glm::vec3& axis) {
    glm::quat q = Normalize(rotation);
    if (q.w < 0.0f) q = -q;
    const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (sinHalf < 1e-7f) {
        degrees = 0.0f;
        axis = Vectors::Right;
        return;
    }
    degrees = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = glm::vec3(q.x, q.y, q.z) / sinHalf;
}

glm::quat Quaternions::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 z = Vectors::Normalized(forward);
    if (z == Vectors::Zero) return Identity;
    glm::vec3 x = glm::cross(up, z);
    const float sqr = glm::dot(x, x);
    if (sqr < 1e-12f) return FromToRotation(Vectors::Forward, z);
    x /= std::sqrt(sqr);
    const glm::vec3 y = glm::cross(z, x);
    // Columns are where +X, +Y and +Z end up.
    return Normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Quaternions::FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = Vectors::Normalized(from);
    const glm::vec3 b = Vectors::Normalized(to);
    if (a == Vectors::Zero || b == Vectors::Zero) return Identity;
    const float cosine = glm::dot(a, b);
    if (cosine >= 1.0f - 1e-7f) return Identity;
    if (cosine <= -1.0f + 1e-6f) {
        // Half turn about any axis at right angles to a.
        glm::vec3 axis = glm::cross(Vectors::Right, a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vectors::Up, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    // Half-angle form: (cross, 1 + cos) normalised is the rotation by the angle between a and b.
    const glm::vec3 axis = glm::cross(a, b);
    return Normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

glm::quat Quaternions::Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::quat Quaternions::SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpPath(a, b).At(t);
}

Quaternions::SlerpPath::SlerpPath(const glm::quat& a, const glm::quat& b) : from(a), to(b) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        to = -b;
        cosine = -cosine;
    }
    if (cosine > 1.0f - 1e-6f) return;
    angle = std::acos(std::min(cosine, 1.0f));
    inverseSin = 1.0f / std::sin(angle);
}

glm::quat Quaternions::SlerpPath::At(float t) const {
    if (inverseSin == 0.0f) return LerpUnclamped(from, to, t);
    const float wa = std::sin((1.0f - t) * angle) * inverseSin;
    const float wb = std::sin(t * angle) * inverseSin;
    return Normalize(from * wa + to * wb);
}

glm::quat Quaternions::Lerp(const glm::quat& a, const glm::quat& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::quat Quaternions::LerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    const glm::quat end = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(a * (1.0f - t) + end * t);
}

glm::quat Quaternions::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    const float t = maxDegrees / angle;
    if (t >= 1.0f) return to;
    return SlerpUnclamped(from, to, t);
}

float Quaternions::Angle(const glm::quat& a, const glm::quat& b) {
    // atan2 of the relative rotation stays accurate for small angles, where acos of the dot does not.
    const glm::quat d = glm::conjugate(Normalize(a)) * Normalize(b);
    const float sinHalf = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(sinHalf, std::fabs(d.w)) * Mathf::Rad2Deg;
}

glm::quat Quaternions::Inverse(const glm::quat& rotation) {
    return glm::inverse(rotation);
}

glm::vec3 Quaternions::Rotate(const glm::quat& rotation, const glm::vec3& vector) {
    return rotation * vector;
}

float Quaternions::Dot(const glm::quat& a, const glm::quat& b) {
    return glm::dot(a, b);
}

glm::quat Quaternions::Normalize(const glm::quat& rotation) {
    const float length = std::sqrt(glm::dot(rotation, rotation));
    if (length < 1e-12f) return Identity;
    return rotation / length;
}

} // namespace engine
