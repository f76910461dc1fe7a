#pragma once

// Bullet-side state of the physics world; only the physics sources include it.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class ConfigurableJoint;
class Rigidbody;
class Transform;

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// One object in the Bullet world: a body with its solid colliders, or a single static or trigger collider.
struct PhysicsActor {
    Rigidbody* body = nullptr;    // the body this actor is, or a trigger collider belongs to
    bool isBody = false;          // the object is the body's btRigidBody
    std::vector<Collider*> parts; // compound children in order; null once removed
    std::vector<glm::vec3> partScales;
    Transform* owner = nullptr; // whose pose the object takes
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocityBeforeStep{0.0f};

    btRigidBody* Rigid() const { return isBody ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    bool IsDynamic() const;
    Collider* Part(int index) const;
    // What the Bullet object collides with: the compound, or its one child when that sits at the origin.
    btCollisionShape* Shape() const;
};

struct PhysicsJoint {
    ConfigurableJoint* joint = nullptr;
    PhysicsActor* a = nullptr;
    PhysicsActor* b = nullptr; // null: the world
    btTransform frameA;
    btTransform frameB;     // in b's space, or the world's
    btQuaternion relative0; // b's rotation relative to a's when made (or a's own against the world)
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
};

struct ContactRecord {
    Ref<Collider> a; // the earlier-made collider
    Ref<Collider> b;
    bool trigger = false;
    std::vector<ContactPoint> points; // normals from b towards a
    glm::vec3 impulseOnA{0.0f};
    glm::vec3 relativeVelocity{0.0f}; // a's minus b's, before the step
};

struct PhysicsWorldImpl {
    PhysicsWorldImpl()
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {}

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<ConfigurableJoint*> joints;
    std::vector<std::unique_ptr<PhysicsActor>> actors;
    std::vector<PhysicsActor*> pullOrder; // bodies, parents before children
    std::unordered_map<const Collider*, PhysicsActor*> actorOfCollider;
    std::unordered_map<const Rigidbody*, PhysicsActor*> actorOfBody;
    std::vector<std::unique_ptr<PhysicsJoint>> builtJoints;
    std::map<std::pair<uint64_t, uint64_t>, ContactRecord> contacts;
    std::vector<std::pair<int, std::function<void(float)>>> preSteps;
    int nextPreStep = 1;

    btRigidBody* BodyOf(const Rigidbody& body) const {
        auto it = actorOfBody.find(&body);
        return it == actorOfBody.end() ? nullptr : it->second->Rigid();
    }
};

} // namespace engine
