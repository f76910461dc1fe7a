/*
 * Pushes a 2D body away from a point. Distance is measured in three dimensions, but only the
 * direction's x and y reach the body, so a difference in z weakens the push. The overload with
 * upliftModifier calls the other one and adds a separate vertical force.
 */
#include "template/foundation/extensions/Rigidbody2DExtensions.h"

#include "engine/core/Vectors.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace templ {

void Rigidbody2DExtensions::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                              const glm::vec3& explosionPosition, float explosionRadius) {
    const glm::vec3 d = body.GetTransform().Position() - explosionPosition;
    const float w = 1.0f - glm::length(d) / explosionRadius;
    // Beyond the radius w is negative and would turn the push into a pull, so f becomes 0. At
    // distance 2 with radius 8, w is 0.75.
    const float f = w <= 0.0f ? 0.0f : explosionForce;
    const glm::vec3 direction = engine::Vectors::Normalized(d);
    body.AddForce(glm::vec2(direction.x, direction.y) * f * w);
}

void Rigidbody2DExtensions::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                              const glm::vec3& explosionPosition, float explosionRadius,
                                              float upliftModifier) {
    AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
    body.AddForce(glm::vec2(0.0f, 1.0f) * explosionForce * (1.0f - upliftModifier / explosionRadius));
}

} // namespace templ
