#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Mesh;
class Rigidbody;

// What a collider asks the physics world to build, in the collider's local space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f}; // box edges
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    bool convex = false;
};

// A shape in the physics world while it is active and enabled. Its layer is its object's layer. It
// belongs to the nearest Rigidbody on its object or an ancestor; without one it is static and follows its
// transform. Creation order is kept: it orders ties of ray hits and the messages of one step.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    // May be switched at any time; it takes effect at the next step or query.
    void SetIsTrigger(bool value);

    Rigidbody* AttachedRigidbody() const;
    uint64_t CreationIndex() const { return creationIndex; }
    // World bounds of the shape as the physics world holds it (empty when not in the world).
    Bounds GetBounds() const;
    // The closest point on the collider to a world point (the point itself when inside); the point when
    // the collider is not in the world.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when a shape value changes.
    void ShapeChanged();
    template <class T>
    void SetShapeValue(T& field, const T& value) {
        field = value;
        ShapeChanged();
    }

private:
    bool isTrigger = false;
    uint64_t creationIndex;
};

} // namespace engine
