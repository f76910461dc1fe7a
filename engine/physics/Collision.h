#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // from the other collider towards this one
    float separation = 0.0f;
};

// One side's view of a contact: the other collider, its body, the summed impulse of this step's
// contacts and the contact points.
struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    glm::vec3 impulse{0.0f};
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    Collider* GetCollider() const { return collider.Get(); }
    Rigidbody* GetRigidbody() const { return rigidbody.Get(); }
};

// Implemented by components that want contact messages. They go to the collider's object and, when the
// collider belongs to a body on an ancestor, to the body's object too; components of inactive or destroyed
// objects get none. Collision messages need a dynamic body on one side, trigger messages a body of any kind
// (kinematic ones included) on one side.
class ICollisionHandler {
public:
    ICollisionHandler() { ++live; }
    ICollisionHandler(const ICollisionHandler&) { ++live; }
    ICollisionHandler& operator=(const ICollisionHandler&) = default;
    virtual ~ICollisionHandler() { --live; }
    // How many exist, so a step without any skips their messages.
    static int LiveCount() { return live; }
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    static inline int live = 0;
};

class ITriggerHandler {
public:
    ITriggerHandler() { ++live; }
    ITriggerHandler(const ITriggerHandler&) { ++live; }
    ITriggerHandler& operator=(const ITriggerHandler&) = default;
    virtual ~ITriggerHandler() { --live; }
    // How many exist, so a step without any skips their messages.
    static int LiveCount() { return live; }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    static inline int live = 0;
};

} // namespace engine
