#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

} // namespace engine
