#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class TouchSelectable;

// Moves its object along a plane under the finger that selected its TouchSelectable (on this object or a
// parent). The plane passes through the object where it was grabbed, with the normal given (world up by
// default); the point grabbed stays under the finger. A finger ray parallel to the plane leaves it where it
// is.
class DragAlongPlane : public Behaviour {
public:
    glm::vec3 Normal() const { return normal; }
    void SetNormal(const glm::vec3& value) { normal = value; }
    Camera* GetCamera() const { return camera.Get(); }
    void SetCamera(Camera* value) { camera = value; }
    bool IsDragging() const { return dragging; }

    void Update() override;

private:
    Ref<Camera> camera;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    bool dragging = false;
    glm::vec3 grabOffset{0.0f};
    glm::vec3 planePoint{0.0f};
};

} // namespace engine
