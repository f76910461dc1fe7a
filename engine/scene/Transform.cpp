/*
 * Holds the local pose of an object and derives world values from it through the parent chain.
 * Local setters mark the subtree dirty, and the next matrix read rebuilds the cache, parents
 * first. World setters convert their value into the parent's space and end in a local setter, so
 * the dirty marking has one path. The matrix cache and the list of watchers share the single word
 * extras, which changes form as either is first needed. Changes to the hierarchy itself go through
 * the World.
 */
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Quaternions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

// Only the local values are taken over. The copy starts dirty, without a cached matrix, and with
// hasParent false until it is placed in a hierarchy.
Transform::Transform(const Transform& other)
    : Component(other), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale) {}

static_assert(alignof(TransformWatcher) > 1, "the low bit of a watcher's address tags it");

// Reads the head again on every turn, so a callback may unwatch other watchers without breaking
// the loop.
Transform::~Transform() {
    while (TransformWatcher* first = FirstWatcher()) {
        // Unlinked before it is told, and not touched afterwards, so the watcher may end itself
        // inside TransformGone.
        Unwatch(*first);
        first->TransformGone();
    }
    // Block() is null when the word is empty or held a tagged watcher, and deleting null does
    // nothing.
    delete Block();
}

// Makes the block on first use. Its address replaces the tagged watcher in extras, so the head of
// the list must be moved into the block before that write or the watchers would be lost.
Transform::Extras& Transform::GetExtras() const {
    Extras* block = Block();
    if (!block) {
        block = new Extras();
        block->watchers = FirstWatcher();
        extras = reinterpret_cast<uintptr_t>(block);
    }
    return *block;
}

// Reads the head from whichever form extras has: a tagged address, a block, or zero for nobody. A
// watcher at 0x1000 is stored as 0x1001, and clearing the tag gives the address back.
TransformWatcher* Transform::FirstWatcher() const {
    if (extras & kWatcherTag) return reinterpret_cast<TransformWatcher*>(extras & ~kWatcherTag);
    return extras ? reinterpret_cast<Extras*>(extras)->watchers : nullptr;
}

void Transform::SetFirstWatcher(TransformWatcher* watcher) {
    if (Extras* block = Block())
        block->watchers = watcher;
    else
        extras = watcher ? reinterpret_cast<uintptr_t>(watcher) | kWatcherTag : 0;
}

// Links the watcher in at the head, in constant time. It must not be on a list already, because
// its one pair of links is overwritten here.
void Transform::Watch(TransformWatcher& watcher) {
    TransformWatcher* first = FirstWatcher();
    watcher.previousWatcher = nullptr;
    watcher.nextWatcher = first;
    if (first) first->previousWatcher = &watcher;
    SetFirstWatcher(&watcher);
}

// A watcher without a previous one is either the head or not linked here, so comparing it with the
// head tells the two apart.
void Transform::Unwatch(TransformWatcher& watcher) {
    if (watcher.previousWatcher)
        watcher.previousWatcher->nextWatcher = watcher.nextWatcher;
    else if (FirstWatcher() == &watcher)
        SetFirstWatcher(watcher.nextWatcher);
    else
        return; // not watching this transform
    if (watcher.nextWatcher) watcher.nextWatcher->previousWatcher = watcher.previousWatcher;
    watcher.previousWatcher = watcher.nextWatcher = nullptr;
}

// Goes down through MarkDirty, which stops at a child that is already dirty, so repeated moves
// between two matrix reads do not walk the subtree again.
void Transform::MarkSubtreeDirty() {
    worldDirty = true;
    for (auto& child : GetGameObject().Children())
        child->GetTransform().MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return Quaternions::EulerAngles(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Quaternions::Euler(degrees));
}

// Reading a child's matrix also refreshes each dirty ancestor, which keeps the rule MarkDirty
// relies on: a clean transform has clean parents. The reference stays valid for the transform's
// life, but its contents change with later reads.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    Extras& cache = GetExtras();
    if (worldDirty) {
        // Scale applies first, then rotation, then translation. With position (1,0,0), scale 2 and
        // no rotation, the point (3,0,0) becomes (7,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(glm::mat4(1.0f), localScale);
        Transform* p = Parent();
        cache.world = p ? p->LocalToWorldMatrix() * local : local;
        worldDirty = false;
    }
    return cache.world;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

// A root answers from its local value and so never needs an extras block for this; a child takes
// the translation column of its matrix.
glm::vec3 Transform::Position() const {
    if (!Parent()) return localPosition;
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPositionUnderParent(const glm::vec3& value) {
    SetLocalPosition(Parent()->InverseTransformPoint(value));
}

// Multiplies quaternions up the chain instead of taking the matrix apart, so scale does not
// disturb the result. It is not cached: the cost grows with depth.
glm::quat Transform::Rotation() const {
    Transform* p = Parent();
    return p ? glm::normalize(p->Rotation() * localRotation) : localRotation;
}

void Transform::SetRotation(const glm::quat& value) {
    Transform* p = Parent();
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * value : value);
}

glm::vec3 Transform::EulerAngles() const {
    return Quaternions::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Quaternions::Euler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? p->LossyScale() * localScale : localScale;
}

// The order does not matter for the result: both values are converted through the parent, not
// through each other.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
void Transform::SetForward(const glm::vec3& direction) {
    SetRotation(Quaternions::LookRotation(direction));
}
void Transform::SetUp(const glm::vec3& direction) {
    SetRotation(Quaternions::FromToRotation(glm::vec3(0, 1, 0), direction));
}

// A local delta is turned by the rotation but not scaled, so a move of 1 covers one world unit
// even on an object scaled by 2.
void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

// The side of the product picks the axes: multiplying on the left turns about the world's axes, on
// the right about the object's own.
void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat q = Quaternions::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(localRotation * q);
}

// Swings the position around the point and turns the object by the same angle. Half a turn about Y
// around (1,0,0) takes (3,0,0) to (-1,0,0).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat q = Quaternions::AngleAxis(degrees, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Quaternions::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.Position(), worldUp);
}

// Points use w = 1 and pick up the translation; the vector versions below use w = 0 and do not.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return Rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(v, 0));
}

// hasParent must agree with the object's real parent: when it is set, the parent is dereferenced
// without a check.
Transform* Transform::Parent() const {
    return hasParent ? &GetGameObject().Parent()->GetTransform() : nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (Transform* p = t->Parent())
        t = p;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == Parent()) return;
    // The world pose has to be read before the move, since afterwards it would be computed from
    // the new parent.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    World::Current().Reparent(GetGameObject(), parent ? &parent->GetGameObject() : nullptr);
    if (Parent() != parent) return; // refused
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Divides the old world scale by the new parent's: 2 under a parent of 4 gives a local
        // 0.5. An axis where the parent's scale is zero cannot be undone, so it keeps the world
        // value.
        auto safe = [](float s, float p) { return p == 0.0f ? s : s / p; };
        SetLocalScale(
            {safe(scale.x, parentScale.x), safe(scale.y, parentScale.y), safe(scale.z, parentScale.z)});
    }
    // When the local values are kept no setter has run, yet the cached matrix still belongs to the
    // old parent.
    MarkDirty();
}

int Transform::ChildCount() const {
    return static_cast<int>(GetGameObject().Children().size());
}

// An index out of range, including a negative one that wraps to a huge size_t, makes at() throw.
Transform& Transform::GetChild(int index) const {
    return GetGameObject().Children().at(static_cast<size_t>(index))->GetTransform();
}

int Transform::GetSiblingIndex() const {
    GameObject& go = GetGameObject();
    if (go.Parent()) {
        auto& list = go.Parent()->Children();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == &go) return static_cast<int>(i);
    } else if (Scene* s = go.GetScene()) {
        auto roots = s->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == &go) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    World::Current().SetSiblingIndex(GetGameObject(), index);
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(-1);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

// A name without a slash matches direct children only. If the rest of a path fails under one
// child, the next sibling with the same name is tried, so "a/b" succeeds when only the second "a"
// has a "b".
Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& child : GetGameObject().Children()) {
        if (child->Name() != head) continue;
        if (slash == std::string::npos) return &child->GetTransform();
        if (Transform* t = child->GetTransform().Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

} // namespace engine
