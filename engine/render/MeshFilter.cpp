/*
 * Keeps the mesh in use in one pointer and the filter's own mesh in another; SetMesh points both
 * at the same object.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), mesh(other.mesh) {
    // Clones an owned mesh that is in use, since the other filter will delete its own.
    if (other.own && other.mesh.Get() == other.own.get()) SetMesh(std::make_unique<Mesh>(*other.own));
}

void MeshFilter::SetSharedMesh(Mesh* value) {
    mesh = value;
}

Mesh* MeshFilter::GetMesh() {
    Mesh* current = mesh.Get();
    if (!current) return nullptr;
    if (current == own.get()) return current;
    auto copy = std::make_unique<Mesh>(*current);
    copy->SetName(current->Name() + " Instance");
    SetMesh(std::move(copy));
    return own.get();
}

void MeshFilter::SetMesh(std::unique_ptr<Mesh> owned) {
    own = std::move(owned);
    mesh = own.get();
}

} // namespace engine
