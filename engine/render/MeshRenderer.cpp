#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

Bounds MeshRenderer::LocalBounds() const {
    MeshFilter* filter = HasGameObject() ? GetComponent<MeshFilter>() : nullptr;
    Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    return mesh ? mesh->GetBounds() : Bounds();
}

bool MeshRenderer::HasGeometry() const {
    MeshFilter* filter = HasGameObject() ? GetComponent<MeshFilter>() : nullptr;
    return filter && filter->SharedMesh();
}

} // namespace engine
