#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Queries and settings of the current engine's physics world. Queries see every transform as it is now
// (moved colliders are synced first). Trigger colliders are hit unless the query or the global setting says
// otherwise. Several hits are sorted nearest first, ties by collider creation order.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& value);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first hit on the segment from start to end.
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*>
    OverlapSphere(const glm::vec3& center, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes every moved transform into the physics world now.
    static void SyncTransforms();
};

} // namespace engine
