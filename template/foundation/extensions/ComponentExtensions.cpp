/*
 * Projects world positions into canvas coordinates, and reads or paints the vertex colours of a
 * mesh. Both projections follow one path and differ only in which canvas supplies the size. The
 * painting overloads convert their argument to engine::Color and end in the same routine, which
 * hands the mesh a complete new colour array.
 */
#include "template/foundation/extensions/ComponentExtensions.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/extensions/IntegerExtensions.h"

namespace templ {

glm::vec2 ComponentExtensions::WorldToCanvas(const engine::Canvas& canvas, const glm::vec3& world_position,
                                             const engine::Camera* camera) {
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return glm::vec2(0.0f);
    const glm::vec3 p = camera->WorldToViewportPoint(world_position);
    const glm::vec2 s = canvas.GetRectTransform().SizeDelta();
    // Viewport coordinates are fractions of the view, so scaling by the size and taking off half
    // of it puts zero at the centre. On an 800 by 600 canvas, (0.75, 0.5) becomes (200, 0).
    return glm::vec2(p.x * s.x - s.x * 0.5f, p.y * s.y - s.y * 0.5f);
}

glm::vec2 ComponentExtensions::WorldToRootCanvas(const engine::Canvas& canvas,
                                                 const glm::vec3& world_position,
                                                 const engine::Camera* camera) {
    return WorldToCanvas(canvas.RootCanvas(), world_position, camera);
}

void ComponentExtensions::ChangeMeshColor(engine::Component& comp, const engine::Color& color) {
    auto* filter = comp.GetComponent<engine::MeshFilter>();
    if (!filter) return;
    engine::Mesh* mesh = filter->GetMesh();
    if (!mesh) return;
    // This is a copy, so the new colours reach the mesh only through SetColors below.
    std::vector<engine::Color> colors = mesh->Colors();
    // A mesh without vertex colours gets one entry per vertex, otherwise the loop would have
    // nothing to paint.
    if (colors.empty()) colors.resize(static_cast<size_t>(std::max(0, mesh->VertexCount())));
    for (auto& c : colors)
        c = color;
    mesh->SetColors(std::move(colors));
}

void ComponentExtensions::ChangeMeshColor(engine::Component& comp, const engine::Color32& color) {
    ChangeMeshColor(comp, engine::Color(color));
}

void ComponentExtensions::ChangeMeshColor(engine::Component& comp, std::uint32_t colorCode) {
    ChangeMeshColor(comp, IntegerExtensions::ToColor(colorCode));
}

engine::Color ComponentExtensions::GetMeshColor(engine::MeshFilter& meshFilter) {
    engine::Mesh* mesh = meshFilter.GetMesh();
    if (!mesh || mesh->Colors().empty()) return engine::Color::White;
    return mesh->Colors().front();
}

} // namespace templ
