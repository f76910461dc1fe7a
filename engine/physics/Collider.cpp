/*
 * Connects a collider component to the physics world: enabling registers it, disabling or
 * destroying removes it, and shape changes mark the world as changed. GetBounds and ClosestPoint
 * sync the world first, then find this collider's child shape through its actor and measure that
 * shape at its current world pose.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Starts at 1 and only grows, so no two colliders share an index and sorting by it is unambiguous.
std::atomic<uint64_t> nextCreationIndex{1};
} // namespace

Collider::Collider() : creationIndex(nextCreationIndex++) {}

// Covers a collider destroyed without OnDisable, which would leave dangling pointers in the world;
// a second removal finds nothing to erase.
Collider::~Collider() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // A disabled collider is not in the world, and its shape is read afresh when OnEnable adds it.
    if (!IsActiveAndEnabled()) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Starts at the collider's own object; a disabled body is passed over and the search goes on
    // to the parents.
    for (const GameObject* go = &GetGameObject(); go; go = go->Parent())
        for (Rigidbody* body : go->GetComponents<Rigidbody>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

Bounds Collider::GetBounds() const {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world || !IsActiveAndEnabled()) return Bounds();
    world->Sync();
    auto& impl = world->Internals();
    auto it = impl.actorOfCollider.find(this);
    if (it == impl.actorOfCollider.end()) return Bounds();
    PhysicsActor& actor = *it->second;
    // Parts and compound children are added in the same order, so index i names this collider in
    // both.
    for (size_t i = 0; i < actor.parts.size(); ++i)
        if (actor.parts[i] == this) {
            btVector3 low, high;
            const btTransform pose =
                actor.object->getWorldTransform() * actor.compound->getChildTransform(int(i));
            actor.compound->getChildShape(int(i))->getAabb(pose, low, high);
            return Bounds::FromMinMax(ToGlm(low), ToGlm(high));
        }
    return Bounds();
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world || !IsActiveAndEnabled()) return point;
    world->Sync();
    auto& impl = world->Internals();
    auto it = impl.actorOfCollider.find(this);
    if (it == impl.actorOfCollider.end()) return point;
    PhysicsActor& actor = *it->second;
    for (size_t i = 0; i < actor.parts.size(); ++i) {
        if (actor.parts[i] != this) continue;
        auto* convex = dynamic_cast<btConvexShape*>(actor.compound->getChildShape(int(i)));
        // A concave triangle mesh has no convex shape to measure against, so the answer is the
        // nearest point of its bounds.
        if (!convex) return GetBounds().ClosestPoint(point);
        // Distance between the shape and a point-sized sphere; inside means the point itself.
        btSphereShape dot(0.0f);
        btCollisionObject probe;
        probe.setCollisionShape(&dot);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(point)));
        // A temporary object carries just this child shape, because the actor's own object may
        // hold other colliders as well.
        btCollisionObject shapeObject;
        shapeObject.setCollisionShape(convex);
        shapeObject.setWorldTransform(actor.object->getWorldTransform() *
                                      actor.compound->getChildTransform(int(i)));
        struct Nearest : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* probe = nullptr;
            bool found = false;
            float distance = 0;
            btVector3 onShape;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                found = true;
                distance = cp.getDistance();
                // Bullet may pass the two objects in either order, so the side that is not the
                // probe is picked here.
                onShape = first->getCollisionObject() == probe ? cp.getPositionWorldOnB()
                                                               : cp.getPositionWorldOnA();
                return 0;
            }
        } nearest;
        nearest.probe = &probe;
        // Widened so that separated shapes report a result too, not just touching ones.
        nearest.m_closestDistanceThreshold = 1e4f;
        impl.world.contactPairTest(&probe, &shapeObject, nearest);
        if (!nearest.found || nearest.distance <= 0) return point;
        return ToGlm(nearest.onShape);
    }
    return point;
}

} // namespace engine
