#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A body made of the colliders on its object and under it (down to the next body). The centre of mass is
// the object's origin. A dynamic body writes its pose to its transform after every fixed step; when its
// world pose was changed from outside since (its own transform or an ancestor's), it is teleported there,
// keeping its velocity. A kinematic body follows its transform and pushes dynamic ones.
//
// Drag is the fraction of velocity lost per second in the way of v /= 1 + drag * dt.
class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints value);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);
    // Radians per second.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& value);
    // The body's pose in the physics world (its transform's when not in it).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Teleports the body (and its transform).
    void SetPosition(const glm::vec3& value);
    void SetRotation(const glm::quat& value);
    // World velocity of a point that moves with the body.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // Forces and accelerations act over the next step; impulses and velocity changes at once.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from the position, the force falling linearly to 0 at the radius (0: no fall-off,
    // any distance). The push comes from upwardsModifier below the position, so it also lifts. Nothing
    // happens beyond the radius.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed();
    template <class T>
    void SetAndRebuild(T& field, const T& value) {
        field = value;
        Changed();
    }

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Kept while the body is not in the physics world (and across its rebuilds).
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
};

} // namespace engine
