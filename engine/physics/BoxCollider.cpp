#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& value) {
    size = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

} // namespace engine
