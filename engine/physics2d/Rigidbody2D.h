#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

enum class RigidbodyType2D {
    Dynamic,   // moved by its velocity, which forces and gravity change
    Kinematic, // moved by its velocity only
    Static,    // never moves
};

enum class ForceMode2D {
    Force,   // accumulated and applied over the next fixed step (mass × distance / time²)
    Impulse, // changes the velocity at once (mass × distance / time)
};

// A body moving in the x-y plane: its transform's world position is its position, the z angle its
// rotation. Each fixed step, after the behaviours' FixedUpdate, Physics2D moves every enabled simulated
// body: a dynamic one's velocity gains (accumulated force / mass + gravity × gravityScale) × step and
// loses drag, then every non-static body moves by velocity × step and turns by angularVelocity × step.
// Forces are cleared after every step. There are no collisions.
class Rigidbody2D : public Behaviour {
public:
    static constexpr bool kOnePerObject = true;

    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D value) { bodyType = value; }
    bool Simulated() const { return simulated; }
    void SetSimulated(bool value) { simulated = value; }
    // Not positive values count as a small mass (0.0001).
    float Mass() const { return mass; }
    void SetMass(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value) { gravityScale = value; }
    // Linear drag: the velocity is divided by (1 + drag × step) each step; negative counts as 0.
    float Drag() const { return drag; }
    void SetDrag(float value);

    glm::vec2 Velocity() const { return velocity; }
    void SetVelocity(const glm::vec2& value) { velocity = value; }
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(float value) { angularVelocity = value; }

    glm::vec2 Position() const;
    float Rotation() const;

    // Ignored for kinematic and static bodies, and for values that are not finite.
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    // The forces added since the last step.
    glm::vec2 AccumulatedForce() const { return force; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    void Step(float seconds, const glm::vec2& gravity);

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float drag = 0.0f;
    glm::vec2 velocity{0.0f};
    float angularVelocity = 0.0f;
    glm::vec2 force{0.0f};
};

} // namespace engine
