/*
 * Describes the box with its centre and full edge lengths, unscaled.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

} // namespace engine
