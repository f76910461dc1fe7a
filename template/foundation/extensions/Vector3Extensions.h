#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ray.h"

namespace engine {
class Camera;
}

namespace templ {

class Vector3Extensions {
public:
    static glm::vec2 xy(const glm::vec3& v) { return glm::vec2(v.x, v.y); }
    static glm::vec2 xz(const glm::vec3& v) { return glm::vec2(v.x, v.z); }
    static glm::vec2 yz(const glm::vec3& v) { return glm::vec2(v.y, v.z); }
    static glm::vec2 zy(const glm::vec3& v) { return glm::vec2(v.z, v.y); }
    static glm::vec3 x0z(const glm::vec3& v) { return glm::vec3(v.x, 0.0f, v.z); }
    // Squared distance below threshold squared (strict).
    static bool Approximately(const glm::vec3& p, const glm::vec3& q, float threshold);
    // Each component rounded (halves to even) or rounded down, saturating at the int range.
    static glm::ivec3 ToInt(const glm::vec3& v, bool willRound = false);
    static glm::vec3 Abs(const glm::vec3& v);
    // The angle (0 to 180) between +X and vec2 - vec1, negated when vec2 lies below vec1.
    static float AngleTo(const glm::vec3& vec1, const glm::vec3& vec2);
    // |direction x (v - origin)|: the distance to the line only for a unit direction (not normalised).
    static float DistanceToLine(const glm::vec3& v, const glm::vec3& origin, const glm::vec3& direction);
    static float DistanceToLine(const glm::vec3& v, const engine::Ray& ray);
    static glm::vec3 NearestPointOnLine(const glm::vec3& v, const glm::vec3& origin,
                                        const glm::vec3& direction);
    static glm::vec3 NearestPointOnLine(const glm::vec3& v, const engine::Ray& ray);
    // A point on the circle round center in its xy plane, at an angle of one engine::Random::Value() draw
    // times 360 degrees (one draw).
    static glm::vec3 GetRandomPositionOnCircle(const glm::vec3& center, float radius);
    // In front of the camera and inside its viewport, edges included; false without a camera.
    static bool IsVisibleToCamera(const glm::vec3& pos, const engine::Camera* camera);
};

} // namespace templ
