#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// The mesh of the filter on the renderer's object, or null.
Mesh* FilterMesh(const MeshRenderer& renderer) {
    MeshFilter* filter = renderer.HasGameObject() ? renderer.GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->SharedMesh() : nullptr;
}
} // namespace

Bounds MeshRenderer::LocalBounds() const {
    Mesh* mesh = FilterMesh(*this);
    return mesh ? mesh->GetBounds() : Bounds();
}

bool MeshRenderer::HasGeometry() const {
    return FilterMesh(*this) != nullptr;
}

} // namespace engine
