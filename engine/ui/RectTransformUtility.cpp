/*
 * Maps screen points onto a rectangle's plane, even when it is rotated or scaled. Project does the
 * work and yields the position as fractions of the two edges, from (0, 0) at the bottom left to
 * (1, 1) at the top right; the other rectangle queries turn that into a local point, a world point
 * or a hit test. A null camera means that world x and y are already screen coordinates.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float areaEpsilon = 1e-12f;
constexpr float edgeTolerance = 1e-5f;
} // namespace

// Returns true for points outside the rectangle as well, with fractions beyond 0 to 1. On false,
// fraction and worldPoint are not written, so callers must check the result first.
bool RectTransformUtility::Project(const RectTransform& rect, const glm::vec2& screenPoint,
                                   const ICanvasCamera* camera, glm::vec2& fraction, glm::vec3& worldPoint,
                                   float& distance) {
    auto corners = rect.GetWorldCorners();
    glm::vec3 origin = corners[0];
    glm::vec3 right = corners[3] - corners[0];
    glm::vec3 up = corners[1] - corners[0];
    glm::vec3 w;
    distance = 0.0f;
    if (!camera) {
        // Screen space: depth plays no part, the rectangle is taken as seen straight on.
        right.z = up.z = 0.0f;
        w = glm::vec3(screenPoint, 0.0f) - glm::vec3(origin.x, origin.y, 0.0f);
    } else {
        glm::vec3 normal = glm::cross(right, up);
        // The normal is left unnormalised: its length is the rectangle's area, so a collapsed
        // rectangle is caught here.
        if (glm::dot(normal, normal) < areaEpsilon) return false;
        Ray ray = camera->ScreenPointToRay(screenPoint);
        float along = glm::dot(ray.Direction(), normal);
        // A ray parallel to the plane never meets it.
        if (std::abs(along) < 1e-9f) return false;
        // The normal's length appears above and below the division and cancels out.
        float t = glm::dot(origin - ray.Origin(), normal) / along;
        // The plane lies behind the ray's origin.
        if (t < 0.0f) return false;
        distance = t;
        w = ray.GetPoint(t) - origin;
    }
    // Solve w = a * right + b * up in the least-squares sense, which is exact on the plane.
    float rr = glm::dot(right, right), ru = glm::dot(right, up), uu = glm::dot(up, up);
    float det = rr * uu - ru * ru;
    // Rejects edges that are too short or almost parallel. Written as a negated comparison so that
    // a NaN determinant fails too.
    if (!(det > areaEpsilon * (rr * uu + 1e-30f)) || rr < areaEpsilon || uu < areaEpsilon) return false;
    float wr = glm::dot(w, right), wu = glm::dot(w, up);
    // For perpendicular edges ru is 0 and this reduces to wr / rr and wu / uu. With right (200,
    // 0), up (0, 100) and w (50, 25) that is 10000 / 40000 and 2500 / 10000, so both fractions are
    // 0.25.
    fraction = glm::vec2((wr * uu - wu * ru) / det, (wu * rr - wr * ru) / det);
    worldPoint = origin + right * fraction.x + up * fraction.y;
    // The edges were flattened above, so depth is interpolated from the real corners.
    if (!camera)
        worldPoint.z = origin.z + (corners[3].z - corners[0].z) * fraction.x +
                       (corners[1].z - corners[0].z) * fraction.y;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screenPoint,
                                                              const ICanvasCamera* camera,
                                                              glm::vec2& localPoint) {
    glm::vec2 fraction;
    glm::vec3 world;
    float distance;
    if (!Project(rect, screenPoint, camera, fraction, world, distance)) return false;
    engine::Rect r = rect.GetRect();
    // Position() is the lower-left corner relative to the pivot. A 200 by 100 rectangle with a
    // centred pivot turns the fraction (0.25, 0.25) into (-50, -25).
    localPoint = r.Position() + fraction * r.Size();
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screenPoint,
                                                              const ICanvasCamera* camera,
                                                              glm::vec3& worldPoint) {
    glm::vec2 fraction;
    float distance;
    return Project(rect, screenPoint, camera, fraction, worldPoint, distance);
}

// A rectangle that cannot be projected counts as not containing the point.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const glm::vec2& screenPoint,
                                                        const ICanvasCamera* camera) {
    glm::vec2 fraction;
    glm::vec3 world;
    float distance;
    return Project(rect, screenPoint, camera, fraction, world, distance) && FractionInside(fraction);
}

// The tolerance is relative to the side, 0.01 on a length of 1000, and keeps points on the border
// inside despite rounding.
bool RectTransformUtility::FractionInside(const glm::vec2& fraction) {
    return fraction.x >= -edgeTolerance && fraction.x <= 1.0f + edgeTolerance &&
           fraction.y >= -edgeTolerance && fraction.y <= 1.0f + edgeTolerance;
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const ICanvasCamera* camera, const glm::vec3& worldPoint) {
    if (!camera) return glm::vec2(worldPoint);
    return glm::vec2(camera->WorldToScreenPoint(worldPoint));
}

} // namespace engine
