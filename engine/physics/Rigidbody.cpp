/*
 * Keeps a body's settings and velocities and passes them to its Bullet counterpart. Setters store
 * a field and mark the world changed; the rebuild waits until something syncs, which Built does
 * for the getters and force calls. Those therefore see earlier changes, but can cost a rebuild.
 * The stored velocities stand in whenever there is no Bullet body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// The body in the built world, rebuilding first when something changed; null when not in the world.
btRigidBody* Built(const Rigidbody& body) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world || !body.IsActiveAndEnabled()) return nullptr;
    // A sync may replace the Bullet object, so the pointer is looked up after it and should not be
    // kept across later setting changes.
    world->Sync();
    return world->Internals().BodyOf(body);
}
} // namespace

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Rigidbody::Changed() {
    if (!IsActiveAndEnabled()) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkChanged();
}

void Rigidbody::SetMass(float value) {
    // Bullet takes a mass of 0 as immovable, so the mass is kept just above it.
    SetAndRebuild(mass, std::max(value, 1e-7f));
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    // Velocities are read before the flag flips, while the old Bullet body still exists. A body
    // released from kinematic keeps its motion; one made kinematic stores zero.
    if (btRigidBody* rigid = Built(*this)) {
        velocity = value ? glm::vec3(0.0f) : ToGlm(rigid->getLinearVelocity());
        angularVelocity = value ? glm::vec3(0.0f) : ToGlm(rigid->getAngularVelocity());
    }
    isKinematic = value;
    Changed();
}

void Rigidbody::SetUseGravity(bool value) {
    SetAndRebuild(useGravity, value);
}

void Rigidbody::SetDrag(float value) {
    SetAndRebuild(drag, std::max(value, 0.0f));
}

void Rigidbody::SetAngularDrag(float value) {
    SetAndRebuild(angularDrag, std::max(value, 0.0f));
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    SetAndRebuild(constraints, value);
}

glm::vec3 Rigidbody::Velocity() const {
    if (btRigidBody* rigid = Built(*this)) return ToGlm(rigid->getLinearVelocity());
    return velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    // Stored even when Bullet isn't told, that is, for a kinematic body or one outside the world.
    velocity = value;
    if (btRigidBody* rigid = Built(*this); rigid && !isKinematic) rigid->setLinearVelocity(ToBt(value));
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* rigid = Built(*this)) return ToGlm(rigid->getAngularVelocity());
    return angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    angularVelocity = value;
    if (btRigidBody* rigid = Built(*this); rigid && !isKinematic) rigid->setAngularVelocity(ToBt(value));
}

glm::vec3 Rigidbody::Position() const {
    if (btRigidBody* rigid = Built(*this)) return ToGlm(rigid->getWorldTransform().getOrigin());
    return GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    if (btRigidBody* rigid = Built(*this)) return ToGlm(rigid->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(const glm::vec3& value) {
    GetTransform().SetPosition(value);
    // Syncing now moves the Bullet body before the call returns, instead of at some later sync.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Sync();
}

void Rigidbody::SetRotation(const glm::quat& value) {
    GetTransform().SetRotation(value);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Sync();
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    // Bullet wants the point as an offset from the centre of mass, in world axes.
    if (btRigidBody* rigid = Built(*this))
        return ToGlm(rigid->getVelocityInLocalPoint(ToBt(worldPoint) - rigid->getCenterOfMassPosition()));
    // The same rule from the stored values: spin (0, 0, 2) at 3 units along x adds (0, 6, 0).
    return velocity + glm::cross(angularVelocity, worldPoint - GetTransform().Position());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* rigid = Built(*this);
    if (!rigid || isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        rigid->applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides by the mass, so multiplying first cancels it: 10 asked of a mass of 5 is
        // a force of 50, which accelerates it by 10.
        rigid->applyCentralForce(ToBt(force * mass));
        break;
    case ForceMode::Impulse:
        rigid->applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        rigid->applyCentralImpulse(ToBt(force * mass));
        break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* rigid = Built(*this);
    if (!rigid || isKinematic) return;
    // Off-centre pushes also turn the body, by offset × force.
    const btVector3 offset = ToBt(worldPoint) - rigid->getCenterOfMassPosition();
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 f = ToBt(perMass ? force * mass : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        rigid->applyForce(f, offset);
    else
        rigid->applyImpulse(f, offset);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* rigid = Built(*this);
    if (!rigid || isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        rigid->applyTorque(ToBt(torque));
        break;
    case ForceMode::Impulse:
        rigid->applyTorqueImpulse(ToBt(torque));
        break;
    // Per unit of inertia: the change the same torque would make on a unit body.
    case ForceMode::Acceleration:
        // Bullet multiplies torque by the inverse inertia, so applying the inertia first leaves
        // the asked angular acceleration. With inertia 4 about the axis, asking for 3 applies a
        // torque of 12.
        rigid->applyTorque(rigid->getInvInertiaTensorWorld().inverse() * ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        rigid->applyTorqueImpulse(rigid->getInvInertiaTensorWorld().inverse() * ToBt(torque));
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* rigid = Built(*this);
    if (!rigid || isKinematic) return;
    const glm::vec3 centre = ToGlm(rigid->getCenterOfMassPosition());
    const float distance = glm::length(centre - position);
    // Distance runs to the centre of mass, so a large body whose edge is inside the radius can
    // still be left out.
    if (radius > 0 && distance > radius) return;
    // The lowered source only bends the direction; range and fall-off use the real position.
    const glm::vec3 source = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 away = centre - source;
    // A centre right on the source has no direction to normalize, so it is pushed straight up.
    const glm::vec3 direction =
        glm::length(away) > 1e-6f ? glm::normalize(away) : glm::vec3(0.0f, 1.0f, 0.0f);
    // At distance 4 of radius 10, 0.6 of the force is left. It is applied at the centre, so it
    // adds no spin.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    AddForce(direction * force * falloff, mode);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        // Read before Remove takes the body out of the world, so the fields hold its last motion
        // while it is disabled.
        if (btRigidBody* rigid = world->Internals().BodyOf(*this)) {
            velocity = ToGlm(rigid->getLinearVelocity());
            angularVelocity = ToGlm(rigid->getAngularVelocity());
        }
        world->Remove(*this);
    }
}

} // namespace engine
