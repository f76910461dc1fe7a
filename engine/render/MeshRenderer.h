#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    Bounds LocalBounds() const override;
    bool HasGeometry() const override;
};

} // namespace engine
