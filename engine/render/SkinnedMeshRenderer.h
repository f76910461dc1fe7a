#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A mesh deformed by bones and blend shapes; here the blend-shape weights are the state that matters.
//
// Weights are per renderer, by the shared mesh's blend-shape index, normally 0 to 100 (100 = the shape in
// full). They are not clamped: eases that overshoot and sums that run past the range are kept as given.
// An index outside the mesh's shapes logs an error and is ignored; reading it gives 0. Changing the mesh
// drops the weights.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    // A copy has the same weights and its own copy of an owned mesh.
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);
    Mesh* SharedMesh() const { return mesh.Get(); }
    void SetSharedMesh(Mesh* value);
    // A mesh this renderer owns.
    void SetMesh(std::unique_ptr<Mesh> owned);

    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    int BlendShapeCount() const;

    Bounds LocalBounds() const override;
    bool HasGeometry() const override { return mesh.Get() != nullptr; }

private:
    Ref<Mesh> mesh;
    std::unique_ptr<Mesh> own;
    std::vector<float> weights;
};

} // namespace engine
