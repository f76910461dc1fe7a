#pragma once

#include "engine/core/Ray.h"

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box by centre and half size. Faces count as inside for every test.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    // size is the full edge lengths, not the extents.
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

    glm::vec3 Size() const { return extents * 2.0f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    void SetSize(const glm::vec3& size) { extents = size * 0.5f; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max);

    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    // Adds amount to the size on every axis (half of it on each side).
    void Expand(float amount);

    bool Contains(const glm::vec3& point) const;
    bool Intersects(const Bounds& other) const;
    // The point itself when inside, else the nearest point on the surface.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    float SqrDistance(const glm::vec3& point) const;
    // True when the ray meets the box at or ahead of its origin; distance is where it enters (0 when the
    // origin is inside).
    bool IntersectRay(const Ray& ray) const;
    bool IntersectRay(const Ray& ray, float& distance) const;

    bool operator==(const Bounds&) const = default;
};

} // namespace engine
