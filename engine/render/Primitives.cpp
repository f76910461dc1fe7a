/*
 * Builds a ready-to-draw object by joining a new primitive mesh, a filter that holds it and a
 * renderer with the current engine's shared material. Changing that material therefore shows on
 * every object still using it.
 */
#include "engine/render/Primitives.h"

#include <memory>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
struct DefaultMaterials : EngineSubsystem {
    Material material{"Default-Material"};
};
} // namespace

Material& Primitives::DefaultMaterial() {
    return Engine::Current().Get<DefaultMaterials>().material;
}

GameObject& Primitives::Create(PrimitiveType type, std::string name, Transform* parent) {
    auto mesh = Mesh::CreatePrimitive(type);
    // Must come before the mesh is moved into the filter below, which leaves this pointer empty.
    if (name.empty()) name = mesh->Name();
    GameObject& go = GameObject::Create(std::move(name), parent);
    go.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(&DefaultMaterial());
    return go;
}

} // namespace engine
