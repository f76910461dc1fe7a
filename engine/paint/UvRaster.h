#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// Calls visit(x, y, barycentric) for every texel of a width x height texture whose centre lies in the UV
// triangle (a, b, c). UVs wrap nowhere: texels outside 0..1 are skipped.
template <class Visit>
void ForEachTexelInUvTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, int width,
                              int height, Visit&& visit) {
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    const glm::vec2 pa = a * size, pb = b * size, pc = c * size;
    const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
    if (std::abs(area) < 1e-12f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    constexpr float kEdge = -1e-5f; // texels on a shared edge belong to both triangles
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const float w0 = ((pb.x - p.x) * (pc.y - p.y) - (pc.x - p.x) * (pb.y - p.y)) / area;
            const float w1 = ((pc.x - p.x) * (pa.y - p.y) - (pa.x - p.x) * (pc.y - p.y)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 >= kEdge && w1 >= kEdge && w2 >= kEdge) visit(x, y, glm::vec3(w0, w1, w2));
        }
}

} // namespace engine
