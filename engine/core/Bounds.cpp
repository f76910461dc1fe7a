/*
 * Builds, grows and queries axis-aligned boxes kept as a centre and a half size. FromMinMax and
 * both Encapsulate overloads store their result through SetMinMax, while the queries work on
 * corners recomputed by Min() and Max(), so there is no cached corner to go stale. SqrDistance
 * builds on ClosestPoint, and the short IntersectRay on the one that reports a distance.
 */
#include "engine/core/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

// Expects min <= max on each axis: swapped corners give negative extents, and Contains then fails
// for every point. Corners 2 and 6 give extents 2 and centre 4.
void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const glm::vec3& point) {
    SetMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Bounds::Expand(float amount) {
    extents += glm::vec3(amount * 0.5f);
}

bool Bounds::Contains(const glm::vec3& point) const {
    const glm::vec3 min = Min();
    const glm::vec3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 min = Min();
    const glm::vec3 max = Max();
    const glm::vec3 otherMin = other.Min();
    const glm::vec3 otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& point) const {
    return glm::clamp(point, Min(), Max());
}

float Bounds::SqrDistance(const glm::vec3& point) const {
    const glm::vec3 offset = point - ClosestPoint(point);
    return glm::dot(offset, offset);
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box between the latest entry and the earliest exit over the axes.
    const glm::vec3 min = Min();
    const glm::vec3 max = Max();
    const glm::vec3& origin = ray.Origin();
    const glm::vec3& direction = ray.Direction();
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // Dividing by a zero direction would give infinities, or NaN with the origin on a face, so
        // position alone decides this axis.
        if (std::fabs(direction[axis]) < 1e-12f) {
            // Parallel to this slab: inside it for ever or never.
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) return false;
            continue;
        }
        float t0 = (min[axis] - origin[axis]) / direction[axis];
        float t1 = (max[axis] - origin[axis]) / direction[axis];
        // A ray running towards negative values meets the max face first; the swap restores entry
        // before exit.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (exit < 0.0f) return false;
    // enter is negative when the origin is inside: a box from 0 to 4, origin 1 and direction +1
    // give enter -1 and exit 3, so distance 0.
    distance = std::max(enter, 0.0f);
    return true;
}

} // namespace engine
