/*
 * Mirrors the scene's colliders, bodies and joints in a Bullet world, steps it and answers ray and
 * sphere queries. Components register through Add and Remove, which edit lists, drop stale
 * pointers and set changed; the next Sync rebuilds the Bullet objects from those lists and pushes
 * moved transforms. A step runs Sync, pre-step work, drives, the simulation, the pull of dynamic
 * poses into transforms and the contact messages, in that order. Queries sync first too and return
 * nothing while stepping. A rebuild replaces the actors, so a PhysicsActor pointer must not be
 * kept across a Sync.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Broadphase groups: kinematic bodies and triggers on bodies meet static colliders, statics never meet.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr float kMargin = 0.001f;       // small, so centimetre-sized objects keep their shapes
constexpr float kTouchDistance = 1e-3f; // contact points farther apart than this are not touching

btTransform PoseOf(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

template <class T>
void AddOnce(std::vector<T*>& members, T* member) {
    // Enabling twice must not list a component twice, or Rebuild would make two actors for one
    // body.
    if (std::find(members.begin(), members.end(), member) == members.end()) members.push_back(member);
}

// A trigger attached to a body has a body but isBody is false, so it lands in the kinematic group
// even when that body is dynamic.
int GroupOf(const PhysicsActor& actor) {
    if (!actor.body) return kStaticGroup;
    if (actor.IsDynamic()) return kDynamicGroup;
    return kKinematicGroup;
}

int MaskOf(int group) {
    if (group == kDynamicGroup) return kDynamicGroup | kStaticGroup | kKinematicGroup;
    // The static bit is left out of its own mask, so static pairs are dropped before any shape
    // test.
    if (group == kStaticGroup) return kDynamicGroup | kKinematicGroup;
    return kDynamicGroup | kStaticGroup | kKinematicGroup;
}

// Drag as Bullet's damping: the fraction kept per second that matches v /= 1 + drag * dt at the fixed step.
float DampingFor(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float dt = Time::FixedDeltaTime();
    // Bullet scales velocity by (1 - damping)^dt per step, so the per-step factor is raised to
    // 1/dt. Drag 1 at dt 0.02 keeps 1/1.02 = 0.980 per step, about 0.37 per second, giving a
    // damping of about 0.63.
    const float kept = std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    return std::clamp(1.0f - kept, 0.0f, 1.0f);
}

// Builds one Bullet shape with the world scale baked in, without centre or rotation, which the
// compound child's transform carries. The caller must keep the returned shape alive; triangle data
// goes into the actor.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale,
                                            bool mustBeConvex, PhysicsActor& actor) {
    const glm::vec3 s = glm::abs(scale);
    std::unique_ptr<btCollisionShape> made;
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        // Bullet takes half extents, so an edge of 1 becomes 0.5. The floor of 1e-4 keeps a flat
        // or zero-sized box from degenerating.
        made =
            std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(shape.size) * s * 0.5f, glm::vec3(1e-4f))));
        break;
    case ColliderShape::Kind::Sphere:
        // A sphere cannot be stretched, so the largest axis scale is used and the shape covers the
        // scaled object.
        made = std::make_unique<btSphereShape>(std::max(shape.radius * std::max({s.x, s.y, s.z}), 1e-4f));
        break;
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(shape.direction, 0, 2);
        float across = 0.0f;
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, s[i]);
        const float radius = std::max(shape.radius * across, 1e-4f);
        // Bullet wants the length between the cap centres, not end to end. Radius 0.5, height 2,
        // axis y and scale (1,2,3) give radius 1.5 and middle 2 * 2 - 3 = 1, so the capsule is 4
        // long.
        const float middle = std::max(shape.height * s[axis] - 2.0f * radius, 0.0f);
        if (axis == 0)
            made = std::make_unique<btCapsuleShapeX>(radius, middle);
        else if (axis == 2)
            made = std::make_unique<btCapsuleShapeZ>(radius, middle);
        else
            made = std::make_unique<btCapsuleShape>(radius, middle);
        break;
    }
    case ColliderShape::Kind::Mesh: {
        const Mesh* mesh = shape.mesh;
        // Without at least one triangle there is nothing to build from. The replacement has the
        // default kind Box, so the recursion ends after one call; a missing mesh gives size zero,
        // which the box case raises to its minimum.
        if (!mesh || mesh->Vertices().empty() || mesh->Triangles().size() < 3) {
            ColliderShape box;
            box.size = mesh ? mesh->GetBounds().Size() : glm::vec3(0.0f);
            return MakeShape(box, scale, mustBeConvex, actor);
        }
        if (shape.convex || mustBeConvex) {
            auto hull = std::make_unique<btConvexHullShape>();
            // The signed scale is used here, not its absolute value, so a mirrored object gets a
            // mirrored hull. False puts off the bounds update, which then runs once after the last
            // point.
            for (const glm::vec3& v : mesh->Vertices())
                hull->addPoint(ToBt(v * scale), false);
            hull->recalcLocalAabb();
            made = std::move(hull);
        } else {
            auto triangles = std::make_unique<btTriangleMesh>();
            const auto& v = mesh->Vertices();
            const auto& t = mesh->Triangles();
            for (size_t i = 0; i + 2 < t.size(); i += 3)
                triangles->addTriangle(ToBt(v[t[i]] * scale), ToBt(v[t[i + 1]] * scale),
                                       ToBt(v[t[i + 2]] * scale));
            made = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
            // The Bullet shape only points at the triangle data, so the actor has to own it for as
            // long as the shape is used.
            actor.meshes.push_back(std::move(triangles));
        }
        break;
    }
    }
    // Spheres and capsules are left out because Bullet uses their radius as the margin.
    if (shape.kind == ColliderShape::Kind::Box || shape.kind == ColliderShape::Kind::Mesh)
        made->setMargin(kMargin);
    return made;
}
} // namespace

btCollisionShape* PhysicsActor::Shape() const {
    // A lone shape in the object's own frame skips the compound: pairs of plain shapes collide faster.
    if (compound->getNumChildShapes() == 1) {
        // The absolute value is needed because a quaternion and its negation are the same
        // rotation, so w near -1 is also unrotated.
        const btTransform& local = compound->getChildTransform(0);
        if (local.getOrigin().fuzzyZero() && std::abs(local.getRotation().w()) > 1.0f - 1e-7f)
            return compound->getChildShape(0);
    }
    return compound.get();
}

bool PhysicsActor::IsDynamic() const {
    return isBody && body && !body->IsKinematic();
}

// Turns the child index of a Bullet result into a collider. A lone shape reports no child index
// and a triangle mesh may report a triangle number, so an index out of range means the first part.
// The result is null when that collider was removed since the rebuild.
Collider* PhysicsActor::Part(int index) const {
    if (parts.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(parts.size())) index = 0;
    return parts[index];
}

PhysicsWorld::PhysicsWorld()
    : impl(std::make_unique<PhysicsWorldImpl>()),
      stepHook(FramePhase::FixedUpdate, [this] { Step(Time::FixedDeltaTime()); }) {
    impl->world.setGravity(ToBt(gravity));
}

// Constraints refer to bodies, so they leave the world before the collision objects do.
PhysicsWorld::~PhysicsWorld() {
    impl->contacts.clear();
    for (auto& joint : impl->builtJoints)
        if (joint->constraint) impl->world.removeConstraint(joint->constraint.get());
    for (auto& actor : impl->actors)
        impl->world.removeCollisionObject(actor->object.get());
}

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Current().Get<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    return Engine::Find<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const glm::vec3& value) {
    gravity = value;
    impl->world.setGravity(ToBt(value));
    // Bodies that do not use gravity keep their zero value, since Rebuild sets a flag on them that
    // makes Bullet's world gravity pass them by.
    for (auto& actor : impl->actors)
        if (btRigidBody* rigid = actor->Rigid(); rigid && actor->body && actor->body->UseGravity())
            rigid->setGravity(ToBt(value));
}

int PhysicsWorld::AddPreStep(std::function<void(float)> work) {
    int id = impl->nextPreStep++;
    impl->preSteps.emplace_back(id, std::move(work));
    return id;
}

void PhysicsWorld::RemovePreStep(int id) {
    // The entry is emptied rather than erased, because this may be called from inside pre-step
    // work while Step walks the list by index; Step erases the empty entries afterwards.
    for (auto& [existing, work] : impl->preSteps)
        if (existing == id) work = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    AddOnce(impl->colliders, &collider);
    changed = true;
}

// The Bullet shape stays until the next rebuild, but its part slot becomes null, so contacts and
// queries no longer return the collider. PushTransforms also reads a null slot as a reason to
// rebuild.
void PhysicsWorld::Remove(Collider& collider) {
    std::erase(impl->colliders, &collider);
    if (auto it = impl->actorOfCollider.find(&collider); it != impl->actorOfCollider.end()) {
        for (auto& part : it->second->parts)
            if (part == &collider) part = nullptr;
        impl->actorOfCollider.erase(it);
    }
    changed = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
    AddOnce(impl->bodies, &body);
    changed = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    std::erase(impl->bodies, &body);
    // Clears attached trigger actors as well as the body's own. With body null and isBody still
    // true, the actor is neither pushed, pulled nor driven until the rebuild drops it.
    for (auto& actor : impl->actors)
        if (actor->body == &body) actor->body = nullptr;
    impl->actorOfBody.erase(&body);
    changed = true;
}

void PhysicsWorld::Add(ConfigurableJoint& joint) {
    AddOnce(impl->joints, &joint);
    changed = true;
}

void PhysicsWorld::Remove(ConfigurableJoint& joint) {
    std::erase(impl->joints, &joint);
    // The built joint may outlive the component until the next rebuild; a null pointer makes
    // ApplyDrives skip it.
    for (auto& built : impl->builtJoints)
        if (built->joint == &joint) built->joint = nullptr;
    changed = true;
}

// Throws away the Bullet objects and builds them again from the registered components: bodies with
// their solid colliders first, then the remaining colliders, then joints, which need the bodies'
// actors. Velocities are saved to the components beforehand and set again on the new dynamic
// bodies.
void PhysicsWorld::Rebuild() {
    changed = false;
    auto& w = impl->world;
    // Velocities survive the rebuild through the components.
    for (auto& actor : impl->actors)
        if (btRigidBody* rigid = actor->Rigid(); rigid && actor->body) {
            actor->body->velocity = ToGlm(rigid->getLinearVelocity());
            actor->body->angularVelocity = ToGlm(rigid->getAngularVelocity());
        }
    // Constraints go before the bodies they point at, and actors are destroyed only after they
    // have left the world.
    for (auto& joint : impl->builtJoints)
        if (joint->constraint) w.removeConstraint(joint->constraint.get());
    impl->builtJoints.clear();
    for (auto& actor : impl->actors)
        w.removeCollisionObject(actor->object.get());
    impl->pullOrder.clear();
    impl->actors.clear();
    impl->actorOfBody.clear();
    impl->actorOfCollider.clear();

    auto finish = [&](PhysicsActor& actor) {
        // The pose is remembered so that PushTransforms acts on later moves only. The user pointer
        // is how contacts and query hits find their way back from a Bullet object to its actor.
        actor.lastPosition = actor.owner->Position();
        actor.lastRotation = actor.owner->Rotation();
        actor.object->setWorldTransform(PoseOf(actor.lastPosition, actor.lastRotation));
        actor.object->setUserPointer(&actor);
    };
    auto addPart = [&](PhysicsActor& actor, Collider& part, bool mustBeConvex) {
        const ColliderShape shape = part.Shape();
        Transform& t = part.GetTransform();
        const glm::vec3 scale = t.LossyScale();
        const glm::quat ownerInverse = glm::inverse(actor.owner->Rotation());
        const glm::quat localRotation = ownerInverse * t.Rotation();
        // The part's place in the owner's frame plus its scaled centre. An unrotated owner at x
        // 10, a part at x 12 with centre x 1 and scale 2 give 2 + 2 = 4.
        const glm::vec3 localPosition =
            ownerInverse * (t.Position() - actor.owner->Position()) + localRotation * (shape.center * scale);
        auto made = MakeShape(shape, scale, mustBeConvex, actor);
        actor.compound->addChildShape(PoseOf(localPosition, localRotation), made.get());
        // The compound does not own its children, so the actor does. Shapes, parts and scales must
        // be appended together: a child index is used to look up the part.
        actor.shapes.push_back(std::move(made));
        actor.parts.push_back(&part);
        actor.partScales.push_back(scale);
        impl->actorOfCollider[&part] = &actor;
    };

    for (Rigidbody* body : impl->bodies) {
        auto actor = std::make_unique<PhysicsActor>();
        actor->body = body;
        actor->isBody = true;
        actor->owner = &body->GetTransform();
        actor->compound = std::make_unique<btCompoundShape>();
        // Gathers the solid colliders whose nearest enabled body is this one. Triggers are left
        // for the second loop, because they need an object without contact response.
        for (Collider* collider : impl->colliders)
            if (!collider->IsTrigger() && collider->AttachedRigidbody() == body) {
                bool concave =
                    collider->Shape().kind == ColliderShape::Kind::Mesh && !collider->Shape().convex;
                if (concave && !body->IsKinematic())
                    Log::Warning("A concave mesh collider on a dynamic body collides as its convex hull: " +
                                 collider->GetGameObject().Name());
                addPart(*actor, *collider, !body->IsKinematic());
            }
        // Bullet treats mass 0 as immovable by forces, which kinematic bodies need; a dynamic body
        // is kept above zero so it does not turn into one.
        const float mass = body->IsKinematic() ? 0.0f : std::max(body->Mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            if (actor->compound->getNumChildShapes() > 0)
                actor->Shape()->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
        actor->motion = std::make_unique<btDefaultMotionState>(
            PoseOf(actor->owner->Position(), actor->owner->Rotation()));
        btRigidBody::btRigidBodyConstructionInfo info(mass, actor->motion.get(), actor->Shape(), inertia);
        info.m_linearDamping = DampingFor(body->Drag());
        info.m_angularDamping = DampingFor(body->AngularDrag());
        auto rigid = std::make_unique<btRigidBody>(info);
        // Bodies do not fall asleep, so forces and moved surroundings take effect without waking
        // them.
        rigid->setActivationState(DISABLE_DEACTIVATION);
        if (body->IsKinematic())
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        actor->object = std::move(rigid);
        finish(*actor);
        btRigidBody* r = actor->Rigid();
        const auto c = body->Constraints();
        // A factor of 0 cancels motion on that world axis and 1 leaves it free.
        r->setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                     HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                     HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        r->setAngularFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                      HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                      HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
        const int group = GroupOf(*actor);
        w.addRigidBody(r, group, MaskOf(group));
        if (body->UseGravity())
            r->setGravity(ToBt(gravity));
        else {
            // Must come after addRigidBody, which gives dynamic bodies the world's gravity. The
            // flag keeps a later change of world gravity from bringing it back.
            r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r->setGravity(btVector3(0, 0, 0));
        }
        // Kinematic bodies are left out: their motion follows from their transform.
        if (mass > 0) {
            r->setLinearVelocity(ToBt(body->velocity));
            r->setAngularVelocity(ToBt(body->angularVelocity));
        }
        impl->actorOfBody[body] = actor.get();
        impl->actors.push_back(std::move(actor));
    }
    // What no body took becomes its own object: triggers and colliders without a body. Each is
    // owned by its own transform, so PushTransforms moves it on its own.
    for (Collider* collider : impl->colliders) {
        if (impl->actorOfCollider.count(collider)) continue;
        auto actor = std::make_unique<PhysicsActor>();
        actor->body = collider->AttachedRigidbody();
        actor->owner = &collider->GetTransform();
        actor->compound = std::make_unique<btCompoundShape>();
        addPart(*actor, *collider, false);
        actor->object = std::make_unique<btCollisionObject>();
        actor->object->setCollisionShape(actor->Shape());
        int flags = actor->object->getCollisionFlags();
        // An object under a body counts as kinematic because it moves with that body; one without
        // a body is static.
        flags |= actor->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // Triggers still produce contact points for the messages but push nothing away.
        if (collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        actor->object->setCollisionFlags(flags);
        actor->object->setActivationState(DISABLE_DEACTIVATION);
        finish(*actor);
        const int group = actor->body ? kKinematicGroup : kStaticGroup;
        w.addCollisionObject(actor->object.get(), group, MaskOf(group));
        if (actor->body)
            if (auto it = impl->actorOfBody.find(actor->body); it != impl->actorOfBody.end()) {
                // A trigger that belongs to a body would otherwise overlap that body's own
                // colliders all the time.
                actor->object->setIgnoreCollisionCheck(it->second->object.get(), true);
                it->second->object->setIgnoreCollisionCheck(actor->object.get(), true);
            }
        impl->actors.push_back(std::move(actor));
    }

    impl->pullOrder.clear();
    for (auto& actor : impl->actors)
        if (actor->isBody) impl->pullOrder.push_back(actor.get());
    // Counts the transforms up to the root: 1 for a root object, 2 for its child. Sorting by it
    // puts parents before children, as PullTransforms needs.
    auto depth = [](const PhysicsActor* actor) {
        int d = 0;
        for (const Transform* t = actor->owner; t; t = t->Parent())
            ++d;
        return d;
    };
    std::stable_sort(impl->pullOrder.begin(), impl->pullOrder.end(),
                     [&](const PhysicsActor* x, const PhysicsActor* y) { return depth(x) < depth(y); });

    for (ConfigurableJoint* joint : impl->joints) {
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        auto a = own ? impl->actorOfBody.find(own) : impl->actorOfBody.end();
        if (a == impl->actorOfBody.end()) {
            Log::Warning("A configurable joint needs an enabled rigid body on its object: " +
                         joint->GetGameObject().Name());
            // The joint stays registered and is tried again at the next rebuild.
            continue;
        }
        auto built = std::make_unique<PhysicsJoint>();
        built->joint = joint;
        built->a = a->second;
        if (Rigidbody* other = joint->ConnectedBody())
            if (auto b = impl->actorOfBody.find(other); b != impl->actorOfBody.end()) built->b = b->second;
        Transform& at = joint->GetTransform();
        // Frames from the pose of the moment the joint was configured, so rebuilds keep its targets.
        built->frameA = btTransform(ToBt(joint->axesInOwnSpace), ToBt(joint->Anchor() * at.LossyScale()));
        if (built->b) {
            Transform& bt = *built->b->owner;
            const glm::vec3 local = joint->ConnectedAnchor() * bt.LossyScale();
            // The joint axes seen from the connected body: undoing the relative rotation leads
            // from own space into the other's. Both frames thus coincided in the world when the
            // joint was configured, and what they differ by now is the joint's displacement.
            const glm::quat axesInB = glm::inverse(joint->relativeRotation) * joint->axesInOwnSpace;
            built->frameB = btTransform(ToBt(axesInB), ToBt(local));
            built->relative0 = ToBt(joint->relativeRotation);
        } else {
            // Against the world the relative rotation is the object's own rotation at
            // configuration time, so the product is the joint axes in world space.
            built->frameB = btTransform(ToBt(joint->relativeRotation * joint->axesInOwnSpace),
                                        ToBt(joint->ConnectedAnchor()));
            built->relative0 = ToBt(joint->relativeRotation);
        }
        bool anyLimit = false;
        for (int i = 0; i < 3; ++i)
            anyLimit =
                anyLimit || joint->linear[i] != JointMotion::Free || joint->angular[i] != JointMotion::Free;
        // A joint with all six axes free needs no constraint and works through its drives alone.
        if (anyLimit) {
            btRigidBody& rbA = *built->a->Rigid();
            btRigidBody& rbB = built->b ? *built->b->Rigid() : btTypedConstraint::getFixedBody();
            built->constraint =
                std::make_unique<btGeneric6DofSpring2Constraint>(rbA, rbB, built->frameA, built->frameB);
            for (int i = 0; i < 3; ++i) {
                const JointMotion m = joint->linear[i];
                // Locked is a limit of zero width, while a limit of 0.5 gives -0.5 to 0.5. Bullet
                // takes a lower bound above the upper one, here 1 and -1, as a free axis. Indices
                // 0 to 2 are linear and 3 to 5 angular.
                const float limit = m == JointMotion::Limited ? joint->LinearLimit() : 0.0f;
                if (m == JointMotion::Free)
                    built->constraint->setLimit(i, 1, -1);
                else
                    built->constraint->setLimit(i, -limit, limit);
                if (joint->angular[i] == JointMotion::Free)
                    built->constraint->setLimit(3 + i, 1, -1);
                else
                    built->constraint->setLimit(3 + i, 0, 0);
            }
            // True switches off collisions between the two linked bodies.
            w.addConstraint(built->constraint.get(), true);
        }
        impl->builtJoints.push_back(std::move(built));
    }
}

// Brings the Bullet world up to date with the components. The rebuild comes first, so transforms
// are pushed into actors that match the current lists.
void PhysicsWorld::Sync() {
    if (changed) Rebuild();
    PushTransforms();
}

// Compares each actor's transform with the pose last exchanged with Bullet and writes only the
// ones that differ, so a body moved by the simulation is not sent back as if the game had moved
// it.
void PhysicsWorld::PushTransforms() {
    bool moved = false;
    for (auto& actor : impl->actors) {
        if (!actor->owner || (actor->isBody && !actor->body)) continue;
        if (actor->parts.end() != std::find(actor->parts.begin(), actor->parts.end(), nullptr)) {
            changed = true;
            continue;
        }
        // Scale is baked into the shapes, so a new scale cannot be pushed and calls for a rebuild.
        for (size_t i = 0; i < actor->parts.size(); ++i)
            if (actor->parts[i]->GetTransform().LossyScale() != actor->partScales[i]) changed = true;
        const glm::vec3 position = actor->owner->Position();
        const glm::quat rotation = actor->owner->Rotation();
        if (position == actor->lastPosition && rotation == actor->lastRotation) continue;
        actor->lastPosition = position;
        actor->lastRotation = rotation;
        const btTransform pose = PoseOf(position, rotation);
        actor->object->setWorldTransform(pose);
        if (btRigidBody* rigid = actor->Rigid()) {
            rigid->getMotionState()->setWorldTransform(pose);
            // For kinematic bodies the old interpolation pose is left alone, because Bullet
            // derives their velocity from the way between it and the new pose. A dynamic body was
            // teleported, which should not count as movement.
            if (actor->IsDynamic()) rigid->setInterpolationWorldTransform(pose);
        }
        moved = true;
    }
    // A changed scale or a removed part needs new shapes before anything reads them.
    if (changed) {
        Rebuild();
        moved = true;
    }
    // Queries search by bounding boxes, so these must follow the moved objects before a ray or
    // overlap test.
    if (moved && !stepping) impl->world.updateAabbs();
}

void PhysicsWorld::PullTransforms() {
    // Parents first: writing a parent moves its children, whose own poses are written after it.
    for (PhysicsActor* actor : impl->pullOrder) {
        // Kinematic bodies are led by their transforms and must not be overwritten from here.
        if (!actor->IsDynamic()) continue;
        const btTransform& pose = actor->object->getWorldTransform();
        actor->owner->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Read back from the transform instead of copied from Bullet, because going through the
        // parent's space may round the values. PushTransforms compares exactly and would otherwise
        // see a move.
        actor->lastPosition = actor->owner->Position();
        actor->lastRotation = actor->owner->Rotation();
    }
}

// Applies the joints' spring forces for the coming step: first the position drives per axis, as
// opposite forces at the two anchors, then the slerp drive as a torque. Both are computed from the
// poses before the step.
void PhysicsWorld::ApplyDrives(float seconds) {
    for (auto& built : impl->builtJoints) {
        ConfigurableJoint* joint = built->joint;
        if (!joint) continue;
        // A kinematic side stays null and takes no force; with two such sides there is nothing to
        // drive.
        btRigidBody* a = built->a->IsDynamic() ? built->a->Rigid() : nullptr;
        btRigidBody* b = built->b && built->b->IsDynamic() ? built->b->Rigid() : nullptr;
        if (!a && !b) continue;
        const btTransform poseA = built->a->object->getWorldTransform();
        const btTransform poseB =
            built->b ? built->b->object->getWorldTransform() : btTransform::getIdentity();
        const btTransform anchorA = poseA * built->frameA;
        const btTransform anchorB = poseB * built->frameB;
        const btMatrix3x3 axes =
            joint->ConfiguredInWorldSpace() ? btMatrix3x3::getIdentity() : anchorA.getBasis();
        // A kinematic body has no entry in a or b but still moves, so its velocity is read from
        // the object. The world counts as standing still.
        auto velocityAt = [](btRigidBody* body, const btCollisionObject* object, const btVector3& point) {
            if (!body) {
                const btRigidBody* r = object ? btRigidBody::upcast(object) : nullptr;
                return r ? r->getVelocityInLocalPoint(point - r->getCenterOfMassPosition())
                         : btVector3(0, 0, 0);
            }
            return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
        };
        const btVector3 target = anchorA.getOrigin() + axes * ToBt(joint->TargetPosition());
        const btVector3 error = target - anchorB.getOrigin();
        // Relative velocity of the anchors as gravity alone would leave it after the step, so a drive
        // holding a body against gravity settles without a sag of its own.
        auto gravityOf = [](btRigidBody* body) { return body ? body->getGravity() : btVector3(0, 0, 0); };
        const btVector3 relative =
            velocityAt(b, built->b ? built->b->object.get() : nullptr, anchorB.getOrigin()) -
            velocityAt(a, built->a->object.get(), anchorA.getOrigin()) +
            (gravityOf(b) - gravityOf(a)) * seconds;
        // Inverse of the mass felt at an anchor along an axis, turning included.
        auto inverseMassAt = [](btRigidBody* body, const btVector3& point, const btVector3& axis) -> float {
            // An immovable side adds nothing, as if its mass were infinite.
            if (!body) return 0.0f;
            // The farther the anchor lies from the centre of mass across the axis, the more a push
            // turns the body instead of moving it, and the lighter it feels.
            const btVector3 arm = (point - body->getCenterOfMassPosition()).cross(axis);
            return body->getInvMass() + arm.dot(body->getInvInertiaTensorWorld() * arm);
        };
        btVector3 force(0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            const JointDrive& d = joint->drives[i];
            if (d.positionSpring <= 0 && d.positionDamper <= 0) continue;
            const btVector3 axis = axes.getColumn(i);
            // Implicit in the step, so stiff drives on light bodies stay stable.
            const float invMass =
                inverseMassAt(a, anchorA.getOrigin(), axis) + inverseMassAt(b, anchorB.getOrigin(), axis);
            // Spring 100, damper 10, step 0.02, inverse mass 1 and an error of 1 at rest give
            // damping 12 and a force of 100 / 1.24 = 80.6 instead of 100. The stiffer the spring
            // or the lighter the body, the larger the reduction.
            const float damping = d.positionDamper + seconds * d.positionSpring;
            float f = (d.positionSpring * error.dot(axis) - damping * relative.dot(axis)) /
                      (1.0f + seconds * damping * invMass);
            // The cap holds per axis, so the combined force of several drives can be larger than
            // one drive's maximum.
            f = std::clamp(f, -d.maximumForce, d.maximumForce);
            force += axis * f;
        }
        if (!force.fuzzyZero()) {
            // Bullet takes the point of attack relative to the centre of mass, so an anchor off
            // centre also turns the body.
            if (b) b->applyForce(force, anchorB.getOrigin() - b->getCenterOfMassPosition());
            if (a) a->applyForce(-force, anchorA.getOrigin() - a->getCenterOfMassPosition());
        }
        const JointDrive& s = joint->slerpDrive;
        if (joint->rotationDriveMode != RotationDriveMode::Slerp ||
            (s.positionSpring <= 0 && s.positionDamper <= 0))
            continue;
        // The connected body turns towards its pose relative to this one; against the world this one turns.
        const bool driveB = built->b != nullptr;
        btRigidBody* driven = driveB ? b : a;
        // When the connected body is kinematic it cannot turn, and this body is not turned in its
        // place.
        if (!driven) continue;
        const btQuaternion current = driveB ? poseB.getRotation() : poseA.getRotation();
        const btQuaternion desired =
            driveB ? poseA.getRotation() * ToBt(joint->TargetRotation()) * built->relative0
                   : ToBt(joint->TargetRotation()).inverse() * built->relative0;
        btQuaternion delta = desired * current.inverse();
        // Both signs mean the same rotation, but a negative w describes the long way round: w -0.5
        // is a turn of 240 degrees, and w 0.5 is 120 the other way.
        if (delta.w() < 0) delta = -delta;
        const btScalar angle = delta.getAngle();
        // Near zero the axis is not defined, so a body already in place gets no spring torque.
        const btVector3 rotation = angle > 1e-6f ? delta.getAxis() * angle : btVector3(0, 0, 0);
        const btVector3 other =
            driveB ? (a ? a->getAngularVelocity() : btVector3(0, 0, 0)) : btVector3(0, 0, 0);
        const btVector3 spin = driven->getAngularVelocity() - other;
        const btVector3 inverseInertia = driven->getInvInertiaDiagLocal();
        // The axis that is easiest to turn sets the damping for all three, which keeps the drive
        // stable on long, thin bodies at the price of a softer pull on the other axes.
        const float invInertia = std::max({inverseInertia.x(), inverseInertia.y(), inverseInertia.z()});
        const float damping = s.positionDamper + seconds * s.positionSpring;
        btVector3 torque =
            (rotation * s.positionSpring - spin * damping) / (1.0f + seconds * damping * invInertia);
        // Limits the length as a whole, so the torque keeps its direction.
        if (torque.length() > s.maximumForce) torque = torque.normalized() * s.maximumForce;
        driven->applyTorque(torque);
        if (driveB && a) a->applyTorque(-torque);
    }
}

void PhysicsWorld::Step(float seconds) {
    if (stepping) return;
    Sync();
    // The size is read anew each round, so work added by other work runs in the same step. The
    // function is copied before the call, because adding may move the list's storage and removing
    // empties the entry.
    for (size_t i = 0; i < impl->preSteps.size(); ++i)
        if (auto work = impl->preSteps[i].second) work(seconds);
    std::erase_if(impl->preSteps, [](const auto& entry) { return !entry.second; });
    if (changed) Sync(); // pre-step work may have switched bodies
    ApplyDrives(seconds);
    // Taken before the solver changes it: after the step, a stopped body would report no impact
    // speed in its collision message.
    for (auto& actor : impl->actors)
        if (btRigidBody* rigid = actor->Rigid())
            actor->velocityBeforeStep = ToGlm(rigid->getLinearVelocity());
    stepping = true;
    // With zero substeps Bullet advances exactly once by the given time, without its own
    // accumulator; the frame loop already hands out fixed steps.
    impl->world.stepSimulation(seconds, 0, seconds);
    stepping = false;
    ++steps;
    // Transforms are written before the messages go out, so handlers see the poses after the step.
    PullTransforms();
    ReportContacts();
}

namespace {
// Calls the handlers on the collider's object and then on its body's object. A handler may destroy
// or disable things, so objects and receivers are held by Ref and checked again before each call.
template <class Handler, class Call>
void Deliver(Collider& self, Call call) {
    Ref<GameObject> own(&self.GetGameObject());
    Rigidbody* body = self.AttachedRigidbody();
    // Stays null when the body sits on the collider's own object, so that object's handlers are
    // not called twice.
    Ref<GameObject> bodyObject(
        body && &body->GetGameObject() != &self.GetGameObject() ? &body->GetGameObject() : nullptr);
    for (const Ref<GameObject>& target : {own, bodyObject}) {
        GameObject* go = target.Get();
        if (!go || go->IsDestroyPending() || !go->ActiveInHierarchy()) continue;
        std::vector<Ref<Component>> receivers;
        // The list is collected before the first call, so handlers that add or remove components
        // do not disturb the loop.
        for (Handler* h : go->GetComponents<Handler>())
            receivers.emplace_back(dynamic_cast<Component*>(h));
        for (auto& receiver : receivers)
            if (Component* c = receiver.Get(); c && target.Get() && target->ActiveInHierarchy())
                call(*dynamic_cast<Handler*>(c));
    }
}

enum class ContactPhase { Enter, Stay, Exit };

// Turns a record, which is kept from the view of a, into what one side should see. An impulse of
// (0,5,0) on a reads (0,-5,0) for b.
Collision SideOf(const ContactRecord& record, bool forA) {
    Collision c;
    c.collider = forA ? record.b : record.a;
    if (Collider* other = c.collider.Get()) c.rigidbody = other->AttachedRigidbody();
    c.impulse = forA ? record.impulseOnA : -record.impulseOnA;
    c.relativeVelocity = forA ? record.relativeVelocity : -record.relativeVelocity;
    c.contacts = record.points;
    if (!forA)
        for (auto& p : c.contacts)
            p.normal = -p.normal;
    return c;
}

void Send(const ContactRecord& record, ContactPhase phase) {
    if ((record.trigger ? ITriggerHandler::LiveCount() : ICollisionHandler::LiveCount()) == 0) return;
    for (bool forA : {true, false}) {
        Collider* self = (forA ? record.a : record.b).Get();
        Collider* other = (forA ? record.b : record.a).Get();
        // Checked for each side, because the first side's handlers may have destroyed a collider;
        // the second side then gets no message.
        if (!self || !other) return;
        if (record.trigger) {
            Ref<Collider> otherRef(other);
            Deliver<ITriggerHandler>(*self, [&](ITriggerHandler& h) {
                // Checked again for every handler, since an earlier one may have destroyed the
                // other collider.
                if (Collider* o = otherRef.Get()) {
                    if (phase == ContactPhase::Enter)
                        h.OnTriggerEnter(*o);
                    else if (phase == ContactPhase::Stay)
                        h.OnTriggerStay(*o);
                    else
                        h.OnTriggerExit(*o);
                }
            });
        } else {
            const Collision collision = SideOf(record, forA);
            Deliver<ICollisionHandler>(*self, [&](ICollisionHandler& h) {
                if (phase == ContactPhase::Enter)
                    h.OnCollisionEnter(collision);
                else if (phase == ContactPhase::Stay)
                    h.OnCollisionStay(collision);
                else
                    h.OnCollisionExit(collision);
            });
        }
    }
}
} // namespace

// Gathers Bullet's contact points into one record per collider pair and compares the pairs with
// those of the previous step: a missing pair sends Exit, a new one Enter and a kept one Stay.
void PhysicsWorld::ReportContacts() {
    std::map<std::pair<uint64_t, uint64_t>, ContactRecord> current;
    const int manifolds = impl->dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = impl->dispatcher.getManifoldByIndexInternal(m);
        auto* actor0 = static_cast<PhysicsActor*>(manifold->getBody0()->getUserPointer());
        auto* actor1 = static_cast<PhysicsActor*>(manifold->getBody1()->getUserPointer());
        if (!actor0 || !actor1) continue;
        // A trigger and a collider of the same body do not report each other.
        if (actor0->body && actor0->body == actor1->body) continue;
        const bool anyBody = actor0->body || actor1->body;
        const bool anyDynamic = actor0->IsDynamic() || actor1->IsDynamic();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet keeps points for shapes that are merely close. One 0.002 apart is skipped
            // here, while overlapping ones have a negative distance.
            if (point.getDistance() > kTouchDistance) continue;
            Collider* c0 = actor0->Part(point.m_index0);
            Collider* c1 = actor1->Part(point.m_index1);
            if (!c0 || !c1) continue;
            const bool trigger = c0->IsTrigger() || c1->IsTrigger();
            if (trigger ? !anyBody : !anyDynamic) continue;
            // The collider created first becomes a, whatever order Bullet uses, so a pair has the
            // same key in every step. The map then also yields the pairs in creation order.
            const bool swap = c1->CreationIndex() < c0->CreationIndex();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            auto& record = current[{a->CreationIndex(), b->CreationIndex()}];
            // The first point fills in the pair's common data; later points only add to the points
            // and the impulse.
            if (!record.a) {
                record.a = a;
                record.b = b;
                record.trigger = trigger;
                const glm::vec3 v0 = actor0->velocityBeforeStep;
                const glm::vec3 v1 = actor1->velocityBeforeStep;
                record.relativeVelocity = swap ? v1 - v0 : v0 - v1;
            }
            // Bullet's normal points from body 1 to body 0.
            const glm::vec3 normalToA = ToGlm(point.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            record.points.push_back({ToGlm(swap ? point.getPositionWorldOnB() : point.getPositionWorldOnA()),
                                     normalToA, point.getDistance()});
            record.impulseOnA += normalToA * point.getAppliedImpulse();
        }
    }
    auto previous = std::move(impl->contacts);
    // Stored before any message is sent, and the loops below run over local maps, so handlers
    // cannot disturb them.
    impl->contacts = current;
    // A pair that ended because a collider was disabled or removed gets no Exit message.
    auto inWorld = [this](const Ref<Collider>& c) {
        return c.Get() && impl->actorOfCollider.count(c.Get()) > 0;
    };
    for (auto& [key, record] : previous)
        if (!current.count(key) && inWorld(record.a) && inWorld(record.b)) Send(record, ContactPhase::Exit);
    for (auto& [key, record] : current)
        if (!previous.count(key)) Send(record, ContactPhase::Enter);
    for (auto& [key, record] : current)
        if (previous.count(key)) Send(record, ContactPhase::Stay);
}

namespace {
struct AllHits : btCollisionWorld::RayResultCallback {
    struct Found {
        const btCollisionObject* object;
        int part;
        float fraction;
        btVector3 normal;
    };
    std::vector<Found> found;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        int part = 0;
        // Bullet marks a hit on a compound's child with shape part -1 and puts the child's index
        // in the triangle field. Without that mark the first part is meant.
        if (result.m_localShapeInfo && result.m_localShapeInfo->m_shapePart == -1)
            part = result.m_localShapeInfo->m_triangleIndex;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        found.push_back({result.m_collisionObject, part, static_cast<float>(result.m_hitFraction), normal});
        // Returning the unchanged fraction stops Bullet from shortening the ray to this hit, so
        // those behind it are found too.
        return m_closestHitFraction; // keep looking
    }
};

} // namespace

namespace {
bool Accepts(const Collider& collider, int layerMask, bool hitTriggers) {
    if (collider.IsTrigger() && !hitTriggers) return false;
    // Layer 2 tests bit value 4, which the default raycast mask leaves out.
    return (layerMask & (1 << collider.GetGameObject().Layer())) != 0;
}
} // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // Written as a negation so that a NaN distance is refused as well. While stepping no query may
    // run, since Sync could rebuild the world in the middle of the simulation.
    if (stepping || glm::length(ray.Direction()) < 0.5f || !(maxDistance > 0)) return hits;
    Sync();
    if (impl->actors.empty()) return hits;
    // A ray is clipped to the world's extent, which keeps the hit fractions precise.
    btVector3 low, high;
    impl->broadphase.getBroadphaseAabb(low, high);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                    (corner & 4) ? high.z() : low.z());
        reach = std::max(reach, glm::length(p - ray.Origin()));
    }
    // The farthest corner of the world's box bounds what can be hit. With it 40 away, an infinite
    // distance becomes 41, and a hit at fraction 0.25 lies at 10.25.
    const float length = std::min(maxDistance, reach + 1.0f);
    const btVector3 from = ToBt(ray.Origin());
    const btVector3 to = ToBt(ray.GetPoint(length));
    AllHits callback;
    impl->world.rayTest(from, to, callback);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    for (auto& f : callback.found) {
        auto* actor = static_cast<PhysicsActor*>(f.object->getUserPointer());
        if (!actor) continue;
        Collider* collider = actor->Part(f.part);
        if (!collider || !Accepts(*collider, layerMask, hitTriggers)) continue;
        RaycastHit hit;
        hit.distance = f.fraction * length;
        hit.point = ray.GetPoint(hit.distance);
        // A normal of length zero cannot be normalised and would turn into NaN.
        hit.normal = glm::length(ToGlm(f.normal)) > 0 ? glm::normalize(ToGlm(f.normal)) : glm::vec3(0.0f);
        hit.collider = collider;
        hit.rigidbody = collider->AttachedRigidbody();
        hits.push_back(hit);
    }
    // One hit per collider: the nearest.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.GetCollider()->CreationIndex() < y.GetCollider()->CreationIndex();
    });
    // A collider can be hit more than once, for example on several triangles. As the list is
    // already sorted, the first entry kept for each collider is its nearest, and the order stays.
    std::vector<RaycastHit> unique;
    for (auto& h : hits)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const RaycastHit& u) { return u.GetCollider() == h.GetCollider(); }))
            unique.push_back(h);
    return unique;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (stepping || radius < 0) return out;
    Sync();
    // Radius 0 is allowed and works as a tiny sphere of 1e-4, close to a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    struct Collect : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        std::vector<std::pair<const btCollisionObject*, int>> touched;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int index0,
                                 const btCollisionObjectWrapper* second, int, int index1) override {
            if (cp.getDistance() > kTouchDistance) return 0;
            // Bullet may put the probe on either side, and the child index has to be taken from
            // the same side as the object found.
            if (first->getCollisionObject() == probe)
                touched.emplace_back(second->getCollisionObject(), index1);
            else
                touched.emplace_back(first->getCollisionObject(), index0);
            return 0;
        }
    } callback;
    callback.probe = &probe;
    impl->world.contactTest(&probe, callback);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    for (auto& [object, index] : callback.touched) {
        auto* actor = static_cast<PhysicsActor*>(object->getUserPointer());
        Collider* collider = actor ? actor->Part(index) : nullptr;
        if (!collider || !Accepts(*collider, layerMask, hitTriggers)) continue;
        // A collider can touch the sphere at several points but is listed once.
        if (std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->CreationIndex() < y->CreationIndex(); });
    return out;
}

} // namespace engine
