/*
 * Builds and drives small physics scenes for the tests. MakeBox creates an object with a collider,
 * MakeBody turns that object into a rigid body, and RunSteps runs engine frames until the world
 * has counted enough steps. ContactLog, added to an object, turns the messages it receives
 * meanwhile into lines of text that a test can compare.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

// Writes every contact message its object receives as "<phase> <other object's name>".
class ContactLog : public Behaviour, public ITriggerHandler, public ICollisionHandler {
public:
    // The list belongs to the test, and several logs may share it: each line starts with the
    // receiver's name, as in "ball: trigger enter zone". While this is null no lines are written,
    // but enters is still filled.
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision> enters;
    void OnTriggerEnter(Collider& other) override { Write("trigger enter", other); }
    void OnTriggerStay(Collider& other) override { Write("trigger stay", other); }
    void OnTriggerExit(Collider& other) override { Write("trigger exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        Write("collision enter", *c.GetCollider());
    }
    void OnCollisionExit(const Collision& c) override { Write("collision exit", *c.GetCollider()); }

private:
    void Write(const char* phase, Collider& other) {
        if (lines)
            lines->push_back(GetGameObject().Name() + ": " + phase + " " + other.GetGameObject().Name());
    }
};

inline BoxCollider& MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                            Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    // The position is in world space even under a parent: a box made at y = 0.5 below a parent at
    // y = 1.5 ends up at local y = -1.
    go.GetTransform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

inline Rigidbody& MakeBody(Collider& collider, bool kinematic = false) {
    auto& body = collider.GetGameObject().AddComponent<Rigidbody>();
    body.SetIsKinematic(kinematic);
    return body;
}

// Runs whole fixed steps of the physics world (0.02 s each).
inline void RunSteps(Engine& engine, int steps) {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Counts from the present step, so calls can follow one another. The loop watches the world's
    // counter because a frame need not run exactly one step.
    const int target = world.StepCount() + steps;
    while (world.StepCount() < target)
        engine.RunFrame();
}

} // namespace engine::testing
