/*
 * Copies a sprite's physics outlines into a polygon collider, path by path, replacing the paths it
 * had.
 */
#include "template/foundation/extensions/PolygonCollider2DExtensions.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/ui/Sprite.h"

namespace templ {

void PolygonCollider2DExtensions::UpdatePhysicsShape(engine::PolygonCollider2D& col,
                                                     const engine::Sprite& sprite) {
    const int count = sprite.GetPhysicsShapeCount();
    // Set before the loop, so that each index given to SetPath lies within the count.
    col.SetPathCount(count);
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) {
        sprite.GetPhysicsShape(i, points);
        col.SetPath(i, points);
    }
}

} // namespace templ
