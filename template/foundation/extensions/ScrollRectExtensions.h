#pragma once

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

namespace templ {

class ScrollRectExtensions {
public:
    // distance (in the view's units along axis 0 = x, 1 = y) as a change of normalised position: divided
    // by how much larger the content is than the view. Content exactly as large as its view gives an
    // infinite or undefined ratio.
    static float NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance);
    // The normalised positions, each clamped to 0 to 1, at which target's centre sits on the view's
    // centre. On an axis where the content is exactly as large as the view the value is 0, 1 or not a
    // number; ScrollToCenter then leaves that axis, as the view cannot scroll along it.
    static glm::vec2 GetScrollToCenter(const engine::ScrollRect& scrollRect,
                                       const engine::RectTransform& target);
    // Scrolls to GetScrollToCenter's positions.
    static void ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform& target);
};

} // namespace templ
