/*
 * Box collider that keeps a local centre and full edge lengths; its setters go through
 * SetShapeValue, so a change reaches the physics world.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value) { SetShapeValue(center, glm::vec3(value)); }
    glm::vec3 Size() const { return size; }
    void SetSize(const glm::vec3& value) { SetShapeValue(size, glm::vec3(value)); }

    ColliderShape Shape() const override;

private:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

} // namespace engine
