#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody;

// A body of limbs, each a rigid body on a bone of the animated hierarchy (joints between them are the
// limbs' own ConfigurableJoints). Alive, the limbs are kinematic and follow the bones as the animator poses
// them. Dead, they are dynamic and go limp under physics; the animator's pose of each frame is kept as the
// muscles' target (the bones are put back where physics has them), and a muscle spring above zero pulls
// every limb towards that pose, stiffer as it grows.
//
// Limbs are the rigid bodies under the rig's object unless added one by one.
class RagdollRig : public Behaviour {
public:
    ~RagdollRig() override;

    void AddLimb(Rigidbody& body);
    std::vector<Rigidbody*> Limbs() const;

    bool IsAlive() const { return alive; }
    void SetAlive(bool value);

    // Spring (per unit of mass) and damper of the pull towards the pose while dead; 0 is limp.
    float MuscleSpring() const { return muscleSpring; }
    void SetMuscleSpring(float value);
    float MuscleDamper() const { return muscleDamper; }
    void SetMuscleDamper(float value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Limb {
        Ref<Rigidbody> body;
        glm::vec3 targetPosition{0.0f};
        glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void Apply();
    void CaptureTargets();
    void Pull(float seconds);

    std::vector<Limb> limbs;
    bool alive = true;
    float muscleSpring = 0.0f;
    float muscleDamper = 0.0f;
    int preStep = 0;
};

} // namespace engine
