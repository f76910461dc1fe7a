#pragma once

#include "engine/core/Ray.h"

#include <glm/glm.hpp>

namespace engine {

// The points p with dot(normal, p) + distance == 0. normal is unit length when built by the constructors;
// the side the normal points to is the positive side.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& normal, float distance);
    Plane(const glm::vec3& normal, const glm::vec3& point);
    // Normal = normalize(cross(b - a, c - a)).
    Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

    // Signed: positive on the normal's side.
    float GetDistanceToPoint(const glm::vec3& point) const;
    // True on the normal's side.
    bool GetSide(const glm::vec3& point) const;
    bool SameSide(const glm::vec3& a, const glm::vec3& b) const;
    glm::vec3 ClosestPointOnPlane(const glm::vec3& point) const;
    Plane Flipped() const { return Plane(-normal, -distance); }

    // True when the ray meets the plane ahead of its origin; enter is the distance along the ray (negative
    // when the plane lies behind, 0 when the ray runs parallel to it).
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace engine
