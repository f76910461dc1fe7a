#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody;

enum class JointMotion { Locked, Limited, Free };
enum class RotationDriveMode { XYAndZ, Slerp };

// A spring pulling towards a target: force = spring * offset - damper * relative velocity, capped at
// maximumForce (newtons, or newton-metres for the slerp drive).
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = 3.402823e+38f;
};

// Ties the body on its object to the connected body (or to the world when none). The anchor is a point in
// this object's space; the connected anchor is the same world point seen from the connected body (or the
// world) at the moment the joint is enabled or its connected body, anchor or axis space is set. The joint's
// axes are this object's, or the world's (as they stood then) when configured in world space.
//
// Linear motion per axis is locked, limited to +-LinearLimit or free; angular motion per axis is locked or
// free. The position drives pull the connected body's anchor towards this body's anchor plus
// TargetPosition, per axis; the slerp drive (rotation drive mode Slerp) turns the connected body towards
// its rotation relative to this body when the joint was made, turned further by TargetRotation.
class ConfigurableJoint : public Behaviour {
public:
    ~ConfigurableJoint() override;

    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* value);
    glm::vec3 ConnectedAnchor() const { return connectedAnchor; }
    glm::vec3 Anchor() const { return anchor; }
    void SetAnchor(const glm::vec3& value);
    bool ConfiguredInWorldSpace() const { return worldSpace; }
    void SetConfiguredInWorldSpace(bool value);

    JointMotion XMotion() const { return linear[0]; }
    JointMotion YMotion() const { return linear[1]; }
    JointMotion ZMotion() const { return linear[2]; }
    void SetXMotion(JointMotion value) { SetLinear(0, value); }
    void SetYMotion(JointMotion value) { SetLinear(1, value); }
    void SetZMotion(JointMotion value) { SetLinear(2, value); }
    float LinearLimit() const { return linearLimit; }
    void SetLinearLimit(float value);
    JointMotion AngularXMotion() const { return angular[0]; }
    JointMotion AngularYMotion() const { return angular[1]; }
    JointMotion AngularZMotion() const { return angular[2]; }
    void SetAngularXMotion(JointMotion value) { SetAngular(0, value); }
    void SetAngularYMotion(JointMotion value) { SetAngular(1, value); }
    void SetAngularZMotion(JointMotion value) { SetAngular(2, value); }

    const JointDrive& XDrive() const { return drives[0]; }
    const JointDrive& YDrive() const { return drives[1]; }
    const JointDrive& ZDrive() const { return drives[2]; }
    const JointDrive& SlerpDrive() const { return slerpDrive; }
    void SetXDrive(const JointDrive& value) { drives[0] = value; }
    void SetYDrive(const JointDrive& value) { drives[1] = value; }
    void SetZDrive(const JointDrive& value) { drives[2] = value; }
    void SetSlerpDrive(const JointDrive& value) { slerpDrive = value; }
    RotationDriveMode GetRotationDriveMode() const { return rotationDriveMode; }
    void SetRotationDriveMode(RotationDriveMode value) { rotationDriveMode = value; }
    glm::vec3 TargetPosition() const { return targetPosition; }
    void SetTargetPosition(const glm::vec3& value) { targetPosition = value; }
    glm::quat TargetRotation() const { return targetRotation; }
    void SetTargetRotation(const glm::quat& value) { targetRotation = value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SetLinear(int axis, JointMotion value);
    void SetAngular(int axis, JointMotion value);
    void Changed();
    void Configure();

    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 connectedAnchor{0.0f}; // in the connected body's space, or the world's
    glm::quat axesInOwnSpace{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat relativeRotation{1.0f, 0.0f, 0.0f, 0.0f}; // connected against own (own against the world)
    bool worldSpace = false;
    JointMotion linear[3] = {JointMotion::Free, JointMotion::Free, JointMotion::Free};
    JointMotion angular[3] = {JointMotion::Free, JointMotion::Free, JointMotion::Free};
    float linearLimit = 0.0f;
    JointDrive drives[3];
    JointDrive slerpDrive;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    glm::vec3 targetPosition{0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine
