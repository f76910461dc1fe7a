/*
 * Holds blend-shape weights beside a mesh that is either shared or owned. `mesh` is what every
 * reader uses; `own` only keeps an owned mesh alive. The weights stay empty until the first one is
 * set.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other), mesh(other.mesh), weights(other.weights) {
    // The owned mesh is cloned only while the source still shows it; after SetSharedMesh has
    // chosen another mesh, the copy just shares that one. A clone must replace `mesh`, which still
    // points at the source's own.
    if (other.own && other.mesh.Get() == other.own.get()) own = std::make_unique<Mesh>(*other.own);
    if (own) mesh = own.get();
}

void SkinnedMeshRenderer::SetSharedMesh(Mesh* value) {
    if (value == mesh.Get()) return;
    mesh = value;
    weights.clear();
}

void SkinnedMeshRenderer::SetMesh(std::unique_ptr<Mesh> owned) {
    own = std::move(owned);
    mesh = own.get();
    weights.clear();
}

int SkinnedMeshRenderer::BlendShapeCount() const {
    Mesh* m = mesh.Get();
    return m ? m->BlendShapeCount() : 0;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(weights.size()) || index >= BlendShapeCount()) return 0.0f;
    return weights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    int count = BlendShapeCount();
    if (index < 0 || index >= count) {
        Log::Error("SkinnedMeshRenderer: blend shape index " + std::to_string(index) + " out of range (" +
                       std::to_string(count) + " shapes)",
                   this);
        return;
    }
    // Grows to the full shape count at once: with 5 shapes, setting index 3 first gives five
    // weights, the other four 0.
    if (static_cast<int>(weights.size()) < count) weights.resize(static_cast<size_t>(count), 0.0f);
    weights[static_cast<size_t>(index)] = weight;
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    Mesh* m = mesh.Get();
    return m ? m->GetBounds() : Bounds();
}

} // namespace engine
