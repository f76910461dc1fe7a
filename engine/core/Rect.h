#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned 2D rectangle from its bottom-left corner (screen space: pixels, origin bottom-left).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const glm::vec2& position, const glm::vec2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax);

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Position() const { return glm::vec2(x, y); }
    glm::vec2 Min() const { return glm::vec2(XMin(), YMin()); }
    glm::vec2 Max() const { return glm::vec2(XMax(), YMax()); }
    glm::vec2 Size() const { return glm::vec2(width, height); }
    glm::vec2 Center() const { return glm::vec2(x + width * 0.5f, y + height * 0.5f); }
    // Moves the rectangle so that its centre is there; the size stays.
    void SetCenter(const glm::vec2& center);

    // Min edges inside, max edges outside, so rectangles that tile a plane never both claim a point.
    bool Contains(const glm::vec2& point) const;
    // True when the interiors share area; touching edges do not overlap.
    bool Overlaps(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

} // namespace engine
