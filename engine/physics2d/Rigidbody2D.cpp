/*
 * Integrates a body's motion directly on its transform. AddForce sums forces or, for impulses,
 * changes the velocity at once; Physics2D then calls Step on registered bodies, which turns the
 * sum into velocity and the velocity into movement.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float kSmallestMass = 0.0001f;

bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

void Rigidbody2D::SetMass(float value) {
    // Written as a comparison so that NaN, which fails it, also ends up as the smallest mass.
    mass = value > kSmallestMass ? value : kSmallestMass;
}

void Rigidbody2D::SetDrag(float value) {
    drag = std::max(value, 0.0f);
}

glm::vec2 Rigidbody2D::Position() const {
    return glm::vec2(GetTransform().Position());
}

float Rigidbody2D::Rotation() const {
    return GetTransform().EulerAngles().z;
}

void Rigidbody2D::AddForce(const glm::vec2& value, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic || !Finite(value)) return;
    if (mode == ForceMode2D::Impulse)
        velocity += value / mass;
    else
        force += value;
}

void Rigidbody2D::OnEnable() {
    Physics2D::Current().Add(*this);
}

void Rigidbody2D::OnDisable() {
    // Never makes the simulation while the engine tears the world down.
    if (Physics2D* physics = Engine::Find<Physics2D>()) physics->Remove(*this);
}

void Rigidbody2D::Step(float seconds, const glm::vec2& gravity) {
    const glm::vec2 accumulated = force;
    // Cleared before the early return, so forces on a body that isn't simulated don't pile up.
    force = glm::vec2(0.0f);
    if (!simulated || bodyType == RigidbodyType2D::Static) return;
    if (bodyType == RigidbodyType2D::Dynamic) {
        // Velocity changes before the position, so the move below uses the new one. Force 10 on
        // mass 2 adds 0.1 over a 0.02 step, gravity aside.
        velocity += (accumulated / mass + gravity * gravityScale) * seconds;
        velocity /= 1.0f + drag * seconds;
    }
    Transform& t = GetTransform();
    if (velocity != glm::vec2(0.0f)) t.SetPosition(t.Position() + glm::vec3(velocity * seconds, 0.0f));
    if (angularVelocity != 0.0f) {
        glm::vec3 angles = t.EulerAngles();
        angles.z += angularVelocity * seconds;
        t.SetEulerAngles(angles);
    }
}

} // namespace engine
