/*
 * Measures how much of the texture area used by the mesh is painted. Refresh works in two cached
 * stages: a mask of the texels the triangles cover, rebuilt when the texture, mesh or size
 * changes, and a count of painted texels within it, redone when the texture's version changes.
 * Both getters call Refresh first, so their values are current.
 */
#include "engine/paint/PaintedRatioCounter.h"

#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/UvRaster.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace engine {

PaintableTexture* PaintedRatioCounter::GetPaintableTexture() const {
    if (PaintableTexture* set = texture.Get()) return set;
    return GetComponent<PaintableTexture>();
}

float PaintedRatioCounter::Ratio() {
    Refresh();
    return ratio;
}

int PaintedRatioCounter::CoveredTexels() {
    Refresh();
    return covered;
}

void PaintedRatioCounter::Refresh() {
    PaintableTexture* t = GetPaintableTexture();
    if (!t) {
        ratio = 0.0f;
        covered = 0;
        return;
    }
    auto* paintable = t->GetComponent<Paintable>();
    const Mesh* mesh = paintable ? paintable->GetMesh() : nullptr;
    if (maskFor != t || maskMesh != mesh || maskWidth != t->Width() || maskHeight != t->Height()) {
        maskFor = t;
        maskMesh = mesh;
        maskWidth = t->Width();
        maskHeight = t->Height();
        const bool hasUv = mesh && !mesh->Uv().empty() && !mesh->Triangles().empty();
        // Without usable UVs every texel counts; otherwise the mask starts empty and the triangles
        // fill it.
        mask.assign(static_cast<size_t>(maskWidth) * maskHeight, !hasUv);
        if (hasUv) {
            const auto& uv = mesh->Uv();
            const auto& tri = mesh->Triangles();
            for (size_t i = 0; i + 2 < tri.size(); i += 3)
                ForEachTexelInUvTriangle(
                    uv[tri[i]], uv[tri[i + 1]], uv[tri[i + 2]], maskWidth, maskHeight,
                    [&](int x, int y, const glm::vec3&) { mask[size_t(y) * maskWidth + x] = true; });
        }
        covered = 0;
        // Counted from the mask, so a texel shared by several triangles counts once.
        for (bool m : mask)
            covered += m ? 1 : 0;
        // A value the version does not reach in practice, forcing a recount against the new mask.
        countedVersion = ~uint64_t(0);
    }
    if (countedVersion == t->Version()) return;
    countedVersion = t->Version();
    int painted = 0;
    for (int y = 0; y < maskHeight; ++y)
        for (int x = 0; x < maskWidth; ++x)
            if (mask[size_t(y) * maskWidth + x] && t->IsPainted(x, y)) ++painted;
    // With 200 covered texels and 50 painted the ratio is 0.25; an empty mask gives 0 instead of
    // dividing by zero.
    ratio = covered > 0 ? static_cast<float>(painted) / covered : 0.0f;
}

} // namespace engine
