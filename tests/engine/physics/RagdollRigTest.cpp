#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RagdollRig.h"
#include "tests/support/VectorAsserts.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Stands in for an animator: poses a bone in every Update.
class BonePoser : public Behaviour {
public:
    Transform* bone = nullptr;
    glm::vec3 position{0.0f};
    void Update() override {
        if (bone) bone->SetPosition(position);
    }
};

// A torso on a leg, standing on a floor: the leg hangs from the torso by a joint with locked linear axes.
class Ragdoll : public ::testing::Test {
protected:
    Ragdoll() {
        MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
        auto& root = GameObject::Create("body");
        torso = &MakeBox("torso", {0, 1.5f, 0}, {0.6f, 1, 0.3f}, &root.GetTransform()).GetGameObject();
        torso->AddComponent<Rigidbody>();
        leg = &MakeBox("leg", {0, 0.5f, 0}, {0.3f, 1, 0.3f}, &torso->GetTransform()).GetGameObject();
        leg->AddComponent<Rigidbody>();
        auto& joint = leg->AddComponent<ConfigurableJoint>();
        joint.SetConnectedBody(torso->GetComponent<Rigidbody>());
        joint.SetAnchor({0, 0.5f, 0});
        joint.SetXMotion(JointMotion::Locked);
        joint.SetYMotion(JointMotion::Locked);
        joint.SetZMotion(JointMotion::Locked);
        rig = &root.AddComponent<RagdollRig>();
    }

    Engine engine;
    GameObject* torso = nullptr;
    GameObject* leg = nullptr;
    RagdollRig* rig = nullptr;
};

} // namespace

TEST_F(Ragdoll, AliveItStandsAndFollowsItsBonesDeadItFallsLimp) {
    ASSERT_EQ(rig->Limbs().size(), 2u);
    EXPECT_TRUE(rig->IsAlive());
    EXPECT_TRUE(torso->GetComponent<Rigidbody>()->IsKinematic());
    RunSteps(engine, 50);
    ExpectNear(torso->GetTransform().Position(), {0, 1.5f, 0}, 1e-4f);
    // A posed bone carries its limb.
    torso->GetTransform().SetPosition({0.5f, 1.5f, 0});
    RunSteps(engine, 1);
    ExpectNear(torso->GetComponent<Rigidbody>()->Position(), {0.5f, 1.5f, 0}, 1e-4f);

    rig->SetAlive(false);
    EXPECT_FALSE(torso->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(leg->GetComponent<Rigidbody>()->IsKinematic());
    torso->GetComponent<Rigidbody>()->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    RunSteps(engine, 150);
    EXPECT_LT(torso->GetTransform().Position().y, 0.6f); // down on the floor
    // The joint keeps the leg on the torso.
    const glm::vec3 hip = torso->GetTransform().Position();
    EXPECT_LT(glm::length(leg->GetTransform().Position() - hip), 1.2f);

    // Alive again, posed upright, it stands where the bones say.
    rig->SetAlive(true);
    torso->GetTransform().SetPositionAndRotation({0, 1.5f, 0}, glm::quat(1, 0, 0, 0));
    leg->GetTransform().SetLocalPosition({0, -1, 0});
    leg->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    RunSteps(engine, 50);
    ExpectNear(torso->GetTransform().Position(), {0, 1.5f, 0}, 1e-4f);
    ExpectNear(leg->GetTransform().Position(), {0, 0.5f, 0}, 1e-4f);
}

TEST_F(Ragdoll, MusclesHoldThePoseItDiedInAndFollowTheAnimatorsPoseWithoutTeleporting) {
    rig->SetMuscleSpring(400.0f);
    rig->SetMuscleDamper(40.0f);
    rig->SetAlive(false);
    RunSteps(engine, 100);
    EXPECT_NEAR(torso->GetTransform().Position().y, 1.5f, 0.1f);

    auto& poser = torso->AddComponent<BonePoser>();
    poser.bone = &torso->GetTransform();
    poser.position = {1, 1.5f, 0};
    RunSteps(engine, 1);
    EXPECT_LT(torso->GetTransform().Position().x, 0.5f); // pulled, not placed
    RunSteps(engine, 100);
    EXPECT_NEAR(torso->GetComponent<Rigidbody>()->Position().x, 1.0f, 0.1f);

    // Without muscles the same body falls.
    rig->SetMuscleSpring(0.0f);
    poser.SetEnabled(false);
    RunSteps(engine, 150);
    EXPECT_LT(torso->GetTransform().Position().y, 0.9f);
}
