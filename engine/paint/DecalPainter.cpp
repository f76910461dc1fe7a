/*
 * Paints a ball-shaped stamp onto meshes by working from their triangles to texels. HandleHitPoint
 * turns opacity and pressure into one strength and chooses the surfaces; Stamp moves each triangle
 * into world space, visits the texels its UVs cover and paints those close enough to the point.
 * The distance is measured in world units, so an object's scale does not change the size of the
 * stamp on it. The returned count adds up over all surfaces and textures.
 */
#include "engine/paint/DecalPainter.h"

#include <algorithm>

#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/UvRaster.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace engine {

void DecalPainter::SetRadius(float value) {
    radius = std::max(value, 0.0f);
}

void DecalPainter::SetOpacity(float value) {
    opacity = std::clamp(value, 0.0f, 1.0f);
}

void DecalPainter::SetHardness(float value) {
    hardness = std::clamp(value, 0.0f, 1.0f);
}

int DecalPainter::HandleHitPoint(bool preview, int /*priority*/, float pressure, int /*seed*/,
                                 const glm::vec3& position, const glm::quat& /*rotation*/) {
    if (preview || !IsActiveAndEnabled() || radius <= 0.0f) return 0;
    // Opacity 0.5 at pressure 0.5 gives a strength of 0.25; pressure above 1 adds nothing.
    const float strength = opacity * std::clamp(pressure, 0.0f, 1.0f);
    if (strength <= 0.0f) return 0;
    int painted = 0;
    // With a target set the registry is not walked, and a target that cannot take paint returns 0
    // rather than falling back to other surfaces.
    if (PaintableTexture* only = target.Get()) {
        auto* paintable = only->GetComponent<Paintable>();
        if (paintable && paintable->IsActiveAndEnabled() && only->IsActiveAndEnabled())
            painted += Stamp(*paintable, only, position, strength);
        return painted;
    }
    // A copy: painting calls nothing back, but keep the walk independent of the registry.
    const std::vector<Paintable*> all = Paintable::All();
    for (Paintable* p : all)
        painted += Stamp(*p, nullptr, position, strength);
    return painted;
}

int DecalPainter::Stamp(Paintable& paintable, PaintableTexture* only, const glm::vec3& position,
                        float strength) {
    const Mesh* mesh = paintable.GetMesh();
    // Without UVs or triangles there is no way from a surface point to a texel.
    if (!mesh || mesh->Uv().empty() || mesh->Triangles().empty()) return 0;
    std::vector<PaintableTexture*> textures;
    if (only)
        textures.push_back(only);
    else
        for (PaintableTexture* t : paintable.Textures())
            if (t->IsActiveAndEnabled()) textures.push_back(t);
    if (textures.empty()) return 0;

    const glm::mat4& toWorld = paintable.GetTransform().LocalToWorldMatrix();
    const auto& v = mesh->Vertices();
    const auto& uv = mesh->Uv();
    const auto& tri = mesh->Triangles();
    // Full strength reaches out to here: radius 2 and hardness 0.5 give 1.
    const float inner = radius * hardness;
    int painted = 0;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const glm::vec3 a = glm::vec3(toWorld * glm::vec4(v[tri[i]], 1.0f));
        const glm::vec3 b = glm::vec3(toWorld * glm::vec4(v[tri[i + 1]], 1.0f));
        const glm::vec3 c = glm::vec3(toWorld * glm::vec4(v[tri[i + 2]], 1.0f));
        // Skip triangles whose bounding ball misses the stamp.
        const glm::vec3 centre = (a + b + c) / 3.0f;
        // The furthest corner from the centroid, so a ball of this size around it holds the whole
        // triangle.
        const float reach =
            std::max({glm::length(a - centre), glm::length(b - centre), glm::length(c - centre)});
        if (glm::length(position - centre) > reach + radius) continue;
        for (PaintableTexture* texture : textures)
            ForEachTexelInUvTriangle(uv[tri[i]], uv[tri[i + 1]], uv[tri[i + 2]], texture->Width(),
                                     texture->Height(), [&](int x, int y, const glm::vec3& w) {
                                         // The weights found in UV space are applied to the world
                                         // corners, giving the surface point this texel shows.
                                         const glm::vec3 p = a * w.x + b * w.y + c * w.z;
                                         const float d = glm::length(p - position);
                                         if (d > radius) return;
                                         float fade = 1.0f;
                                         // At hardness 1 inner equals the radius, and the second
                                         // test keeps the division from being by zero. With radius
                                         // 2 and inner 1, a distance of 1.5 fades to 0.5.
                                         if (d > inner && radius > inner)
                                             fade = 1.0f - (d - inner) / (radius - inner);
                                         texture->PaintTexel(x, y, color, strength * fade);
                                         ++painted;
                                     });
    }
    return painted;
}

} // namespace engine
