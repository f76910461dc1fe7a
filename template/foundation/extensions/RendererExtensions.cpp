#include "template/foundation/extensions/RendererExtensions.h"

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace templ {

bool RendererExtensions::IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera) {
    const engine::Bounds box = renderer.GetBounds();
    // Rows of the world-to-clip matrix give the planes (clip z in [-1, 1]); a plane a.x + b.y + c.z + d >= 0
    // keeps the inside.
    const glm::mat4 m = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const glm::vec4 rows[4] = {
        glm::vec4(m[0][0], m[1][0], m[2][0], m[3][0]), glm::vec4(m[0][1], m[1][1], m[2][1], m[3][1]),
        glm::vec4(m[0][2], m[1][2], m[2][2], m[3][2]), glm::vec4(m[0][3], m[1][3], m[2][3], m[3][3])};
    const glm::vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                 rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        // The box corner furthest along the plane's normal.
        const glm::vec3 far = box.center + glm::vec3(normal.x >= 0 ? box.extents.x : -box.extents.x,
                                                     normal.y >= 0 ? box.extents.y : -box.extents.y,
                                                     normal.z >= 0 ? box.extents.z : -box.extents.z);
        if (glm::dot(normal, far) + plane.w < 0.0f) return false;
    }
    return true;
}

} // namespace templ
