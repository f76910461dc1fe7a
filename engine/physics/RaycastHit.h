#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody; // the body the collider belongs to, if any

    Collider* GetCollider() const { return collider.Get(); }
    Rigidbody* GetRigidbody() const { return rigidbody.Get(); }
    // The collider's transform (null once it is gone).
    Transform* GetTransform() const;
};

} // namespace engine
