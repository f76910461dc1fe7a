/*
 * Tests rectangles for overlap and derives bounds and rectangles from UI transforms. CollidesWith
 * takes x and y as a rectangle's centre, and SimpleRect fills them with the transform's world
 * position.
 */
#include "template/foundation/extensions/RectExtensions.h"

#include <limits>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace templ {

// Looks for a gap on each side in turn. The comparisons are strict, so touching edges collide:
// widths of 10 centred at 0 and 10 meet at 5.
bool RectExtensions::CollidesWith(const engine::Rect& r1, const engine::Rect& r2) {
    if (r1.x + r1.width / 2 < r2.x - r2.width / 2) return false;
    if (r1.x - r1.width / 2 > r2.x + r2.width / 2) return false;
    if (r1.y - r1.height / 2 > r2.y + r2.height / 2) return false;
    if (r1.y + r1.height / 2 < r2.y - r2.height / 2) return false;
    return true;
}

engine::Bounds RectExtensions::TransformBoundsTo(const engine::RectTransform* source,
                                                 const engine::Transform& target) {
    if (!source || !source->IsAlive()) return engine::Bounds();
    const auto corners = source->GetWorldCorners();
    const glm::mat4 toLocal = target.WorldToLocalMatrix();
    // Starting from the opposite extremes lets the first corner replace both values.
    glm::vec3 min(std::numeric_limits<float>::max());
    glm::vec3 max(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : corners) {
        const glm::vec3 p = glm::vec3(toLocal * glm::vec4(corner, 1.0f));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return engine::Bounds::FromMinMax(min, max);
}

engine::Rect RectExtensions::SimpleRect(const engine::RectTransform& t) {
    const glm::vec3 p = t.Position();
    const engine::Rect own = t.GetRect();
    return engine::Rect(p.x, p.y, own.width, own.height);
}

} // namespace templ
