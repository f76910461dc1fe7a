#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class Mesh;
class PaintableTexture;

// Marks its object's mesh (of a MeshFilter or a SkinnedMeshRenderer on it) as a surface brushes paint on,
// through the mesh's UVs, into the PaintableTextures on the same object. Disabled, it takes no paint.
class Paintable : public Behaviour {
public:
    // The mesh painted through; null when the object has none.
    Mesh* GetMesh() const;
    std::vector<PaintableTexture*> Textures() const;

    // Enabled paintables of the current engine, in the order they were enabled.
    static const std::vector<Paintable*>& All();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
