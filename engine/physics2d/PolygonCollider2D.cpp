/*
 * Stores the collider's paths and checks each index against the current path count, returning
 * paths as copies.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
    // Clamped before the cast, as a negative count would become a huge unsigned size.
    paths.resize(static_cast<size_t>(std::max(count, 0)));
}

std::vector<glm::vec2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= PathCount()) return {};
    return paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<glm::vec2> points) {
    if (index < 0 || index >= PathCount()) {
        Log::Error("Path " + std::to_string(index) + " is outside the collider's " +
                       std::to_string(PathCount()) + " paths",
                   this);
        return;
    }
    // The old path is replaced whole, and the new one may have a different number of points.
    paths[static_cast<size_t>(index)] = std::move(points);
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t total = 0;
    for (const auto& path : paths)
        total += path.size();
    return static_cast<int>(total);
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    // Works with no paths yet, and drops the others if there are several.
    paths.assign(1, std::move(points));
}

} // namespace engine
