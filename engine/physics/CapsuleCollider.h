#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Height is end to end (never less than the diameter); Direction is the axis: 0 x, 1 y, 2 z.
class CapsuleCollider : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value) { SetShapeValue(center, glm::vec3(value)); }
    float Radius() const { return radius; }
    void SetRadius(float value) { SetShapeValue(radius, value); }
    float Height() const { return height; }
    void SetHeight(float value) { SetShapeValue(height, value); }
    int Direction() const { return direction; }
    void SetDirection(int value);

    ColliderShape Shape() const override;

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

} // namespace engine
