/*
 * Captures how the two bodies stand to each other and hands the joint to the physics world, which
 * builds the constraint and applies the drives. Setters of the connected body, anchor or axis
 * space capture the pose again; motion and limit setters only mark the world as changed.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ConfigurableJoint::~ConfigurableJoint() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

void ConfigurableJoint::Configure() {
    // Setters may run before the joint has an object; OnEnable captures the pose again then.
    if (!HasGameObject()) return;
    Transform& own = GetTransform();
    const glm::vec3 world = own.TransformPoint(anchor);
    Rigidbody* other = connectedBody.Get();
    connectedAnchor = other ? other->GetTransform().InverseTransformPoint(world) : world;
    // Undoing the object's rotation makes the joint axes match the world's at this moment;
    // afterwards they turn with the object.
    axesInOwnSpace = worldSpace ? glm::inverse(own.Rotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    relativeRotation =
        other ? glm::inverse(own.Rotation()) * other->GetTransform().Rotation() : own.Rotation();
}

void ConfigurableJoint::Changed() {
    if (!IsActiveAndEnabled()) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkChanged();
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* value) {
    connectedBody = value;
    Configure();
    Changed();
}

void ConfigurableJoint::SetAnchor(const glm::vec3& value) {
    anchor = value;
    Configure();
    Changed();
}

void ConfigurableJoint::SetConfiguredInWorldSpace(bool value) {
    worldSpace = value;
    Configure();
    Changed();
}

void ConfigurableJoint::SetLinearLimit(float value) {
    linearLimit = std::max(value, 0.0f);
    Changed();
}

void ConfigurableJoint::SetLinear(int axis, JointMotion value) {
    linear[axis] = value;
    Changed();
}

void ConfigurableJoint::SetAngular(int axis, JointMotion value) {
    // Angular axes have no limit range, so Limited is stored as Locked.
    angular[axis] = value == JointMotion::Limited ? JointMotion::Locked : value;
    Changed();
}

void ConfigurableJoint::OnEnable() {
    Configure();
    PhysicsWorld::Get().Add(*this);
}

void ConfigurableJoint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

} // namespace engine
