#pragma once

#include <glm/glm.hpp>

namespace engine {
class Rigidbody2D;
}

namespace templ {

class Rigidbody2DExtensions {
public:
    // A push away from explosionPosition that falls off linearly to nothing at explosionRadius: the force
    // (direction from the explosion) × explosionForce × (1 - distance / explosionRadius), none at or beyond
    // the radius. A body exactly at the explosion has no direction and gets no push.
    static void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                  const glm::vec3& explosionPosition, float explosionRadius);
    // The same, then an upward force explosionForce × (1 - upliftModifier / explosionRadius), which
    // applies at any distance.
    static void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                  const glm::vec3& explosionPosition, float explosionRadius,
                                  float upliftModifier);
};

} // namespace templ
