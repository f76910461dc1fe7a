/*
 * Works out where a scroll view must stand to show a target in its middle, and moves it there.
 * Content and target boxes are first brought into the view's local space, so all distances share
 * one unit. ScrollToCenter applies what GetScrollToCenter computes, which in turn converts its
 * distances through NormalizeScrollDistance.
 */
#include "template/foundation/extensions/ScrollRectExtensions.h"

#include <algorithm>

#include "engine/core/Bounds.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "template/foundation/extensions/RectExtensions.h"

namespace templ {

float ScrollRectExtensions::NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis,
                                                    float distance) {
    const engine::RectTransform& view = scrollRect.ViewRect();
    const glm::vec2 viewSize = view.GetRect().Size();
    const engine::Bounds contentBox = RectExtensions::TransformBoundsTo(scrollRect.Content(), view);
    // Only the part of the content that overhangs the view can scroll: with content 500 wide and a
    // view 300 wide, a distance of 50 is 50 / 200 = 0.25.
    return distance / (contentBox.Size()[axis] - viewSize[axis]);
}

glm::vec2 ScrollRectExtensions::GetScrollToCenter(const engine::ScrollRect& scrollRect,
                                                  const engine::RectTransform& target) {
    const engine::RectTransform& view = scrollRect.ViewRect();
    const glm::vec2 viewCenter = view.GetRect().Center();
    const glm::vec3 targetCenter = RectExtensions::TransformBoundsTo(&target, view).center;
    const float dx = viewCenter.x - targetCenter.x;
    const float dy = viewCenter.y - targetCenter.y;
    const glm::vec2 position = scrollRect.NormalizedPosition();
    // A target right of the centre gives a negative dx, so subtracting raises the position: 50
    // units right in that 500 by 300 case moves 0.5 to 0.75.
    return {std::clamp(position.x - NormalizeScrollDistance(scrollRect, 0, dx), 0.0f, 1.0f),
            std::clamp(position.y - NormalizeScrollDistance(scrollRect, 1, dy), 0.0f, 1.0f)};
}

void ScrollRectExtensions::ScrollToCenter(engine::ScrollRect& scrollRect,
                                          const engine::RectTransform& target) {
    const glm::vec2 center = GetScrollToCenter(scrollRect, target);
    // Both values were computed before either is set, so the horizontal scroll cannot disturb the
    // vertical measurement.
    scrollRect.SetHorizontalNormalizedPosition(std::clamp(center.x, 0.0f, 1.0f));
    scrollRect.SetVerticalNormalizedPosition(std::clamp(center.y, 0.0f, 1.0f));
}

} // namespace templ
