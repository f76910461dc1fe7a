/*
 * Answers side, distance and ray questions from a normal and an offset. The constructors normalize
 * the normal, and the distances below are true lengths only while it stays unit length.
 */
#include "engine/core/Plane.h"

#include "engine/core/Mathf.h"
#include "engine/core/Vectors.h"

namespace engine {

Plane::Plane(const glm::vec3& normal, float distance)
    : normal(Vectors::Normalized(normal)), distance(distance) {}

// this->normal is the normalized member, initialized first; the parameter of the same name may
// have any length.
Plane::Plane(const glm::vec3& normal, const glm::vec3& point)
    : normal(Vectors::Normalized(normal)), distance(-glm::dot(this->normal, point)) {}

Plane::Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
    : normal(Vectors::Normalized(glm::cross(b - a, c - a))), distance(-glm::dot(normal, a)) {}

float Plane::GetDistanceToPoint(const glm::vec3& point) const {
    return glm::dot(normal, point) + distance;
}

// A point exactly on the plane counts as the negative side.
bool Plane::GetSide(const glm::vec3& point) const {
    return GetDistanceToPoint(point) > 0.0f;
}

bool Plane::SameSide(const glm::vec3& a, const glm::vec3& b) const {
    return GetSide(a) == GetSide(b);
}

glm::vec3 Plane::ClosestPointOnPlane(const glm::vec3& point) const {
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.Direction(), normal);
    const float toPlane = -GetDistanceToPoint(ray.Origin());
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // With normal (0,1,0), distance 0, origin height 5 and direction (0,-1,0), this is -5 / -1 =
    // 5.
    enter = toPlane / along;
    return enter > 0.0f;
}

} // namespace engine
