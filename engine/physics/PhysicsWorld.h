#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"

namespace engine {

class Collider;
class ConfigurableJoint;
class Rigidbody;
struct PhysicsWorldImpl;

// The current engine's physics world (Bullet underneath), made when the first collider, body or query needs
// it. It steps once per fixed step, after the FixedUpdate calls of that step:
//   1. colliders, bodies and joints added, removed or changed since are rebuilt; moved transforms are pushed
//      in (static and kinematic ones follow them, dynamic ones are teleported);
//   2. pre-step work (joint drives, then the callbacks added with AddPreStep) applies its forces;
//   3. the simulation advances by the fixed delta time;
//   4. dynamic bodies write their poses to their transforms;
//   5. contact messages go out: exits, then enters, then stays, each group in order of the pair's colliders
//      (the earlier-made collider of each pair first, pairs sorted by it and then by the other), triggers
//      before collisions within a group.
// A collider or body that leaves the world (disabled, deactivated, destroyed) ends its contacts without
// exit messages.
class PhysicsWorld : public EngineSubsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world, made on first use.
    static PhysicsWorld& Get();
    // The current engine's world when it exists.
    static PhysicsWorld* Find();

    glm::vec3 Gravity() const { return gravity; }
    void SetGravity(const glm::vec3& value);
    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }
    int StepCount() const { return steps; }

    // One step of the given length, as the frame loop runs it.
    void Step(float seconds);
    // Rebuilds what changed and pushes moved transforms in.
    void Sync();

    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    // Work run before each step, while the owner lives; returns an id for RemovePreStep.
    int AddPreStep(std::function<void(float)> work);
    void RemovePreStep(int id);

    // Membership, for the components themselves.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(ConfigurableJoint& joint);
    void Remove(ConfigurableJoint& joint);
    void MarkChanged() { changed = true; }

    PhysicsWorldImpl& Internals() { return *impl; }

private:
    void Rebuild();
    void PushTransforms();
    void PullTransforms();
    void ApplyDrives(float seconds);
    void ReportContacts();

    std::unique_ptr<PhysicsWorldImpl> impl;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    bool changed = false;
    bool stepping = false;
    int steps = 0;
    PhaseHook stepHook;
};

} // namespace engine
