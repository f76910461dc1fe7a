#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Mesh;
class PaintableTexture;

// The share (0 to 1) of a paintable texture that is painted, counting only the texels the mesh's UVs cover
// (the whole texture when the mesh has no UVs). The texture and the mesh are those on the counter's object
// unless set. Current at every read, also right after a stamp.
class PaintedRatioCounter : public Behaviour {
public:
    PaintableTexture* GetPaintableTexture() const;
    void SetPaintableTexture(PaintableTexture* value) { texture = value; }

    float Ratio();
    // Texels counted (the UVs' footprint).
    int CoveredTexels();

private:
    void Refresh();

    Ref<PaintableTexture> texture;
    // Cache of the footprint and the count, by what they were made from.
    const void* maskFor = nullptr;
    const Mesh* maskMesh = nullptr;
    int maskWidth = 0;
    int maskHeight = 0;
    std::vector<bool> mask;
    int covered = 0;
    uint64_t countedVersion = ~uint64_t(0);
    float ratio = 0.0f;
};

} // namespace engine
