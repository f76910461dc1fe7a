/*
 * Compares, converts and measures 3D points, including distances to lines and whether a camera
 * sees a point. The ray overloads unpack origin and direction and pass them to the versions that
 * do the work. Lines run endlessly both ways, even when given as a ray.
 */
#include "template/foundation/extensions/Vector3Extensions.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Vectors.h"
#include "engine/render/Camera.h"
#include "template/foundation/extensions/FloatExtensions.h"

namespace templ {

bool Vector3Extensions::Approximately(const glm::vec3& p, const glm::vec3& q, float threshold) {
    // Comparing squares avoids a square root. The test is strict, so a threshold of 0 rejects even
    // equal points.
    return engine::Vectors::SqrMagnitude(p - q) < threshold * threshold;
}

glm::ivec3 Vector3Extensions::ToInt(const glm::vec3& v, bool willRound) {
    auto convert = [willRound](float c) {
        // Flooring goes down, not towards zero: -1.5 becomes -2.
        return willRound ? engine::Mathf::RoundToInt(c) : engine::Mathf::FloorToInt(c);
    };
    return glm::ivec3(convert(v.x), convert(v.y), convert(v.z));
}

glm::vec3 Vector3Extensions::Abs(const glm::vec3& v) {
    return glm::vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

float Vector3Extensions::AngleTo(const glm::vec3& vec1, const glm::vec3& vec2) {
    const float angle = engine::Vectors::Angle(glm::vec3(1.0f, 0.0f, 0.0f), vec2 - vec1);
    // The angle from the x axis carries no sign of its own, so a vec2 lower than vec1 makes it
    // negative: from (0, 0, 0) to (0, -1, 0) is -90.
    return vec2.y < vec1.y ? -angle : angle;
}

float Vector3Extensions::DistanceToLine(const glm::vec3& v, const glm::vec3& origin,
                                        const glm::vec3& direction) {
    // The length of the cross product is the distance times the length of direction, so direction
    // must have length 1. With (2, 0, 0), a point 3 away from the line would give 6.
    return engine::Vectors::Magnitude(engine::Vectors::Cross(direction, v - origin));
}

float Vector3Extensions::DistanceToLine(const glm::vec3& v, const engine::Ray& ray) {
    return DistanceToLine(v, ray.Origin(), ray.Direction());
}

glm::vec3 Vector3Extensions::NearestPointOnLine(const glm::vec3& v, const glm::vec3& origin,
                                                const glm::vec3& direction) {
    const glm::vec3 d = engine::Vectors::Normalized(direction);
    // Normalising first lets direction have any non-zero length. For origin (0, 0, 0), direction
    // (2, 0, 0) and v (3, 4, 0), the dot product is 3 and the result (3, 0, 0). A negative dot
    // product gives a point behind the origin.
    return origin + d * engine::Vectors::Dot(v - origin, d);
}

glm::vec3 Vector3Extensions::NearestPointOnLine(const glm::vec3& v, const engine::Ray& ray) {
    return NearestPointOnLine(v, ray.Origin(), ray.Direction());
}

glm::vec3 Vector3Extensions::GetRandomPositionOnCircle(const glm::vec3& center, float radius) {
    const float a = engine::Random::Value() * 360.0f * engine::Mathf::Deg2Rad;
    // Sine drives x and cosine y, so angle 0 lies straight above the centre and growing angles run
    // clockwise. The circle stays in the plane of center's z.
    return glm::vec3(center.x + std::sin(a) * radius, center.y + std::cos(a) * radius, center.z);
}

bool Vector3Extensions::IsVisibleToCamera(const glm::vec3& pos, const engine::Camera* camera) {
    if (!camera) return false;
    const glm::vec3 p = camera->WorldToViewportPoint(pos);
    // A point behind the camera can still project to x and y within 0 to 1, so z must be positive
    // as well. Objects standing in between are not considered.
    return p.z > 0.0f && FloatExtensions::Between(p.x, 0.0f, 1.0f, true) &&
           FloatExtensions::Between(p.y, 0.0f, 1.0f, true);
}

} // namespace templ
