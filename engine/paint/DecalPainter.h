#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Paintable;
class PaintableTexture;

// Stamps paint at world points. A stamp is a ball of the radius around the point: every texel of an enabled
// paintable's textures whose surface point (found through the mesh's UVs) lies inside gets the colour, with
// full opacity out to Hardness x radius and fading to nothing at the radius. With a target texture set only
// that texture is painted (when its paintable is enabled); otherwise every enabled paintable in reach.
class DecalPainter : public Behaviour {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float Opacity() const { return opacity; }
    void SetOpacity(float value);
    float Hardness() const { return hardness; }
    void SetHardness(float value);
    PaintableTexture* TargetTexture() const { return target.Get(); }
    void SetTargetTexture(PaintableTexture* value) { target = value; }

    // One stamp at the position, facing along the rotation's forward. A preview paints nothing; priority and
    // seed are accepted for callers that pass them; pressure scales the opacity. Returns the texels painted.
    int HandleHitPoint(bool preview, int priority, float pressure, int seed, const glm::vec3& position,
                       const glm::quat& rotation);
    int PaintAt(const glm::vec3& position) {
        return HandleHitPoint(false, 0, 1.0f, 0, position, GetTransform().Rotation());
    }

private:
    int Stamp(Paintable& paintable, PaintableTexture* only, const glm::vec3& position, float strength);

    float radius = 0.1f;
    Color color = Color::Black;
    float opacity = 1.0f;
    float hardness = 1.0f;
    Ref<PaintableTexture> target;
};

} // namespace engine
