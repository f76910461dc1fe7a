#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Transform;

// Something that writes a transform and must stop when it goes (the typed transform tweens). The transform
// tells each watcher once, as it is freed, and forgets it; a watcher that ends first calls Unwatch.
class TransformWatcher {
public:
    virtual void TransformGone() = 0;

protected:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* previousWatcher = nullptr;
    TransformWatcher* nextWatcher = nullptr;
};

// Position, rotation and scale in a hierarchy. Left-handed, Y up, Z forward; Euler angles in degrees,
// applied Z, then X, then Y. World values are computed from the parents on demand and cached until a
// change anywhere above.
//
// The hierarchy is owned by the game objects: a parent owns its children, ordered by sibling index.
class Transform : public Component {
public:
    Transform() = default;
    // A copy is watched by nobody.
    Transform(const Transform& other);
    Transform& operator=(const Transform&) = delete;
    ~Transform() override;
    // Pools of their own: the frame loop and the tweens walk transforms by the thousand.
    ENGINE_POOLED_ALLOCATION_IN(PoolFamily::Transforms)

    void Watch(TransformWatcher& watcher);
    void Unwatch(TransformWatcher& watcher);

    glm::vec3 LocalPosition() const { return localPosition; }
    // Inline: an update that moves its object calls these every frame.
    void SetLocalPosition(const glm::vec3& value) {
        localPosition = value;
        MarkDirty();
    }
    glm::quat LocalRotation() const { return localRotation; }
    // Inline, as the other local setters: a tween step hands it a value still in registers.
    void SetLocalRotation(const glm::quat& value) {
        localRotation = glm::normalize(value);
        MarkDirty();
    }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value) {
        localScale = value;
        MarkDirty();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    // A root's world position is its local one: set without a look at the hierarchy.
    void SetPosition(const glm::vec3& value) {
        if (hasParent)
            SetPositionUnderParent(value);
        else
            SetLocalPosition(value);
    }
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& value);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring rotation skew.
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void SetForward(const glm::vec3& direction);
    void SetUp(const glm::vec3& direction);

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const; // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;
    glm::vec3 TransformVector(const glm::vec3& localVector) const; // rotation and scale
    glm::vec3 InverseTransformVector(const glm::vec3& worldVector) const;
    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    Transform* Parent() const;
    Transform& Root();
    // worldPositionStays keeps the world pose; otherwise the local values are kept. Null makes it a root
    // of its scene. A cycle (parenting under a descendant) is refused with an error line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const; // true for itself too
    // A direct or deeper child by name; "a/b" walks a path.
    Transform* Find(const std::string& path) const;

    // Byte offsets of the local values and their flag within a transform, for loops that fetch them ahead
    // (constants the compiler folds; defined below the class).
    static const int LocalValuesBegin;
    static const int LocalValuesEnd;

private:
    friend class GameObject;
    friend class World;
    void MarkDirty() {
        // A clean transform always has clean parents, so a dirty one has dirty children already.
        if (!worldDirty) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void SetPositionUnderParent(const glm::vec3& value);

    // What only some transforms need: the world matrix of those whose world pose is read (rendered ones,
    // children), and from then on their watchers too. Made on the first read, kept for the transform's life.
    struct Extras {
        ENGINE_POOLED_ALLOCATION
        glm::mat4 world{1.0f};
        TransformWatcher* watchers = nullptr;
    };
    Extras& GetExtras() const;
    Extras* Block() const { return (extras & kWatcherTag) ? nullptr : reinterpret_cast<Extras*>(extras); }
    TransformWatcher* FirstWatcher() const;
    void SetFirstWatcher(TransformWatcher* watcher);

    // The flag sits with the local values: an update that moves an object touches one cache line. While
    // there are no extras the flag is set (nothing cached yet).
    mutable bool worldDirty = true;
    // Its object has a parent (kept by the world as the object is placed): roots skip the hierarchy.
    bool hasParent = false;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f); // w first
    glm::vec3 localScale{1.0f};
    // One word for what only some transforms need: nothing; the first watcher, tagged, while no world
    // matrix was asked for (a tweened transform nobody draws needs no block); or the extras block.
    static constexpr uintptr_t kWatcherTag = 1;
    mutable uintptr_t extras = 0;
};

// Transform is not standard-layout (it has virtual functions), where offsetof is conditionally supported;
// g++ and clang lay such classes out as they do plain ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
inline const int Transform::LocalValuesBegin = static_cast<int>(offsetof(Transform, worldDirty));
inline const int Transform::LocalValuesEnd =
    static_cast<int>(offsetof(Transform, localScale) + sizeof(glm::vec3));
#pragma GCC diagnostic pop

} // namespace engine
