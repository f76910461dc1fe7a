/*
 * Keeps the axis index valid and describes the capsule unscaled.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetDirection(int value) {
    direction = std::clamp(value, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    // Height 0.4 with radius 0.5 gives 1.0, a plain sphere.
    s.height = std::max(height, 2.0f * radius);
    s.direction = direction;
    return s;
}

} // namespace engine
