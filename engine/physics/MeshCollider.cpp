/*
 * Describes a mesh collider by its mesh and convex flag; the physics world builds the triangles or
 * hull.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

void MeshCollider::SetSharedMesh(Mesh* value) {
    mesh = value;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    convex = value;
    ShapeChanged();
}

void MeshCollider::Awake() {
    // A mesh set before Awake wins over the filter's.
    if (mesh) return;
    if (auto* filter = GetComponent<MeshFilter>()) mesh = filter->SharedMesh();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh.Get();
    s.convex = convex;
    return s;
}

} // namespace engine
