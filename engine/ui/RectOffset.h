#pragma once

namespace engine {

// Insets on the four sides of a rectangle, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr RectOffset() = default;
    constexpr RectOffset(float left, float right, float top, float bottom)
        : left(left), right(right), top(top), bottom(bottom) {}

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

} // namespace engine
