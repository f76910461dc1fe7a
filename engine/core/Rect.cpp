/*
 * Builds and recentres rectangles and tests them against points and each other, deriving the far
 * edges from corner plus size.
 */
#include "engine/core/Rect.h"

namespace engine {

Rect Rect::MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
}

void Rect::SetCenter(const glm::vec2& center) {
    x = center.x - width * 0.5f;
    y = center.y - height * 0.5f;
}

bool Rect::Contains(const glm::vec2& point) const {
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons: a rectangle ending at x = 10 misses one starting there.
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
}

} // namespace engine
