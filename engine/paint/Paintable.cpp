/*
 * Finds the mesh and textures of a paintable object and keeps the list of enabled paintables that
 * painters walk. The list belongs to an engine subsystem, joined in OnEnable and left in
 * OnDisable, and holds plain pointers without owning them.
 */
#include "engine/paint/Paintable.h"

#include <algorithm>

#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
struct PaintableRegistry : EngineSubsystem {
    std::vector<Paintable*> enabled;
};
} // namespace

Mesh* Paintable::GetMesh() const {
    // A MeshFilter wins when both components are present, even if its mesh is null.
    if (auto* filter = GetComponent<MeshFilter>()) return filter->SharedMesh();
    if (auto* skinned = GetComponent<SkinnedMeshRenderer>()) return skinned->SharedMesh();
    return nullptr;
}

std::vector<PaintableTexture*> Paintable::Textures() const {
    return GetComponents<PaintableTexture>();
}

const std::vector<Paintable*>& Paintable::All() {
    return Engine::Current().Get<PaintableRegistry>().enabled;
}

void Paintable::OnEnable() {
    Engine::Current().Get<PaintableRegistry>().enabled.push_back(this);
}

void Paintable::OnDisable() {
    // The registry is looked up with Find and tested, so disabling does nothing when there is
    // none.
    if (auto* registry = Engine::Find<PaintableRegistry>()) std::erase(registry->enabled, this);
}

} // namespace engine
