/*
 * Reports the sphere's local centre and radius as stored, with no scale applied.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

} // namespace engine
