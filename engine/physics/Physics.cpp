/*
 * Static front to the current engine's PhysicsWorld, to which settings and queries are forwarded.
 * The single-hit casts reduce to the Ray overload, which takes the first entry of the sorted hit
 * list, and a linecast is a raycast limited to the segment's length.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Null when the hit has no collider or the collider is gone by now.
Transform* RaycastHit::GetTransform() const {
    Collider* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

glm::vec3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}

void Physics::SetGravity(const glm::vec3& value) {
    PhysicsWorld::Get().SetGravity(value);
}

bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Get().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Get().SetQueriesHitTriggers(value);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    auto hits = PhysicsWorld::Get().RaycastAll(ray, maxDistance, layerMask, triggers);
    // On a miss hit is left as it was, so callers must check the result before reading it.
    if (hits.empty()) return false;
    // The list is sorted nearest first. All hits are gathered even though one is used.
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(ray, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const float length = glm::length(end - start);
    // Equal end points give no direction to cast along, so this counts as a miss.
    if (length <= 0.0f) return false;
    // From (0,0,0) to (0,0,5) the cast stops at distance 5.
    return Raycast(Ray(start, end - start), hit, length, layerMask, triggers);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().Sync();
}

} // namespace engine
