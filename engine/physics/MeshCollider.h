#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace engine {

// Triangles of a mesh with geometry (Mesh::SetGeometry); a mesh without it collides as its bounds box.
// A concave mesh only serves static colliders and kinematic bodies; on a dynamic body it is made convex
// with a warning.
class MeshCollider : public Collider {
public:
    Mesh* SharedMesh() const { return mesh.Get(); }
    void SetSharedMesh(Mesh* value);
    bool Convex() const { return convex; }
    void SetConvex(bool value);

    // The mesh of a MeshFilter on the same object, when none was set.
    void Awake() override;
    ColliderShape Shape() const override;

private:
    Ref<Mesh> mesh;
    bool convex = false;
};

} // namespace engine
