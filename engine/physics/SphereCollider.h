#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value) { SetShapeValue(center, glm::vec3(value)); }
    float Radius() const { return radius; }
    void SetRadius(float value) { SetShapeValue(radius, value); }

    ColliderShape Shape() const override;

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

} // namespace engine
