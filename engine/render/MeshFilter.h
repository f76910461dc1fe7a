#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
//
// SharedMesh is the asset as assigned (possibly used by many filters). GetMesh gives this filter its own
// copy on first use, so vertex-colour changes through it touch this object only; from then on SharedMesh
// reads that copy too. SetPrimitive and SetMesh give the filter a mesh it owns outright.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // A copy shares the shared mesh and gets its own copy of an owned one.
    MeshFilter(const MeshFilter& other);
    Mesh* SharedMesh() const { return mesh.Get(); }
    void SetSharedMesh(Mesh* value);
    // The filter's own mesh, copied from the shared one on first use; null when there is none.
    Mesh* GetMesh();
    void SetMesh(std::unique_ptr<Mesh> owned);
    void SetPrimitive(PrimitiveType type) { SetMesh(Mesh::CreatePrimitive(type)); }

private:
    Ref<Mesh> mesh;
    std::unique_ptr<Mesh> own;
};

} // namespace engine
