/*
 * Hands a set of limb bodies back and forth between animation and physics. SetAlive flips every
 * limb between kinematic and dynamic through Apply. While dead, LateUpdate turns freshly posed
 * bones into limb targets and then puts the bones back on the simulated bodies. Pull, registered
 * as a pre-step while the rig is enabled, steers each body towards its target.
 */
#include "engine/physics/RagdollRig.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

RagdollRig::~RagdollRig() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && preStep) world->RemovePreStep(preStep);
}

void RagdollRig::Awake() {
    if (limbs.empty())
        for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true))
            AddLimb(*body);
}

void RagdollRig::AddLimb(Rigidbody& body) {
    for (auto& limb : limbs)
        if (limb.body.Get() == &body) return;
    Limb limb;
    limb.body = &body;
    limb.targetPosition = body.GetTransform().Position();
    limb.targetRotation = body.GetTransform().Rotation();
    limbs.push_back(limb);
    // A limb takes the rig's present state at once, so one added to a dead rig becomes dynamic.
    body.SetIsKinematic(alive);
}

std::vector<Rigidbody*> RagdollRig::Limbs() const {
    std::vector<Rigidbody*> out;
    for (auto& limb : limbs)
        if (Rigidbody* b = limb.body.Get()) out.push_back(b);
    return out;
}

void RagdollRig::SetAlive(bool value) {
    if (alive == value) return;
    alive = value;
    // The pose it dies in is the muscles' first target.
    CaptureTargets();
    Apply();
}

void RagdollRig::SetMuscleSpring(float value) {
    muscleSpring = std::max(value, 0.0f);
}

void RagdollRig::SetMuscleDamper(float value) {
    muscleDamper = std::max(value, 0.0f);
}

void RagdollRig::Apply() {
    for (auto& limb : limbs)
        if (Rigidbody* body = limb.body.Get()) {
            body->SetIsKinematic(alive);
            // Must follow SetIsKinematic, which on release copies the body's own velocity into the
            // stored one and would overwrite the zero.
            if (!alive) body->SetVelocity(glm::vec3(0.0f));
        }
}

void RagdollRig::CaptureTargets() {
    for (auto& limb : limbs)
        if (Rigidbody* body = limb.body.Get()) {
            limb.targetPosition = body->GetTransform().Position();
            limb.targetRotation = body->GetTransform().Rotation();
        }
}

void RagdollRig::OnEnable() {
    Apply();
    // The callback looks the rig up through the handle on each step, so it does nothing once the
    // rig is gone.
    Ref<RagdollRig> self(this);
    preStep = PhysicsWorld::Get().AddPreStep([self](float seconds) {
        if (RagdollRig* rig = self.Get()) rig->Pull(seconds);
    });
}

void RagdollRig::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && preStep) world->RemovePreStep(preStep);
    // Ids start at 1, so 0 means no hook and the destructor won't remove it twice.
    preStep = 0;
}

void RagdollRig::LateUpdate() {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (alive || !world) return;
    // A bone away from its limb's simulated pose was posed this frame (by the animator): that pose is the
    // new target. Then the bones go back to where physics has the limbs, read without a sync, which would
    // teleport the limbs to the posed bones. Parents first, as their children move with them.
    struct Pose {
        Transform* bone;
        glm::vec3 position;
        glm::quat rotation;
    };
    // Poses are gathered before any bone is written: moving a parent in the first loop would shift
    // its children, which would then look posed by the animator.
    std::vector<Pose> simulated;
    for (auto& limb : limbs) {
        Rigidbody* body = limb.body.Get();
        btRigidBody* rigid = body ? world->Internals().BodyOf(*body) : nullptr;
        if (!rigid) continue;
        Transform& t = body->GetTransform();
        const Pose pose{&t, ToGlm(rigid->getWorldTransform().getOrigin()),
                        ToGlm(rigid->getWorldTransform().getRotation())};
        // The absolute dot treats q and -q as the same rotation. It is the cosine of half the
        // angle between them, so the limit is about 0.16 degrees.
        if (glm::length(t.Position() - pose.position) > 1e-4f ||
            std::abs(glm::dot(t.Rotation(), pose.rotation)) < 1.0f - 1e-6f) {
            limb.targetPosition = t.Position();
            limb.targetRotation = t.Rotation();
        }
        simulated.push_back(pose);
    }
    auto depth = [](const Transform* t) {
        int d = 0;
        for (; t; t = t->Parent())
            ++d;
        return d;
    };
    std::stable_sort(simulated.begin(), simulated.end(),
                     [&](const Pose& x, const Pose& y) { return depth(x.bone) < depth(y.bone); });
    for (const Pose& pose : simulated)
        pose.bone->SetPositionAndRotation(pose.position, pose.rotation);
}

void RagdollRig::Pull(float seconds) {
    if (alive || muscleSpring <= 0.0f || !IsActiveAndEnabled()) return;
    for (auto& limb : limbs) {
        Rigidbody* body = limb.body.Get();
        if (!body || body->IsKinematic()) continue;
        // Implicit in the step, as the joint drives are, so stiff muscles stay stable.
        const float damping = muscleDamper + seconds * muscleSpring;
        // Solves for the acceleration using the velocity at the end of the step. With spring 100,
        // damper 10 and step 0.02, damping is 12 and gain 1 / 1.24, so a resting limb 1 unit away
        // accelerates at about 80.6, not 100.
        const float gain = 1.0f / (1.0f + seconds * damping);
        const glm::vec3 error = limb.targetPosition - body->Position();
        const glm::vec3 v = body->Velocity();
        body->AddForce((error * muscleSpring - v * damping) * gain, ForceMode::Acceleration);
        glm::quat delta = limb.targetRotation * glm::inverse(body->Rotation());
        // Both signs are the same rotation; w at or above 0 picks the shorter way round, so a turn
        // of 240 degrees becomes 120 the other way.
        if (delta.w < 0) delta = -delta;
        const float angle = glm::angle(delta);
        // A near-zero turn has no usable axis, so only the damping acts then.
        const glm::vec3 axis = angle > 1e-5f ? glm::axis(delta) : glm::vec3(0.0f);
        const glm::vec3 spin = body->AngularVelocity();
        body->AddTorque((axis * angle * muscleSpring - spin * damping) * gain, ForceMode::Acceleration);
    }
}

} // namespace engine
