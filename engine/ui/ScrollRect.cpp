/*
 * Converts between where a content rectangle lies and a scroll fraction per axis. Reading and
 * writing both start from the content's box measured in the view's local space, so no scroll
 * position is stored and a content moved by other code reads correctly. Writing turns the wanted
 * fraction into a local shift and applies it to the content in world space.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Content this close to the view's size counts as fitting it.
constexpr float kFits = 1e-4f;
} // namespace

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) return *view;
    return RectTransform::Of(*this);
}

bool ScrollRect::ContentInView(glm::vec2& min, glm::vec2& max) const {
    RectTransform* c = content.Get();
    if (!c) return false;
    const glm::mat4 toView = ViewRect().WorldToLocalMatrix();
    // Inverted infinite bounds let the first corner set both ends; taking all the corners gives
    // the enclosing box even when the content is rotated against the view.
    min = glm::vec2(INFINITY);
    max = glm::vec2(-INFINITY);
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        const glm::vec2 p = glm::vec2(toView * glm::vec4(corner, 1.0f));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return true;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    glm::vec2 min, max;
    if (!ContentInView(min, max)) return glm::vec2(0.0f);
    const Rect view = ViewRect().GetRect();
    const glm::vec2 viewMin(view.XMin(), view.YMin());
    glm::vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (max[axis] - min[axis]) - view.Size()[axis];
        // Also keeps the division below away from a zero or negative hidden length.
        if (hidden <= kFits)
            out[axis] = viewMin[axis] > min[axis] + kFits ? 1.0f : 0.0f;
        else
            out[axis] = (viewMin[axis] - min[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    glm::vec2 min, max;
    if (!ContentInView(min, max) || !std::isfinite(value)) return;
    RectTransform& view = ViewRect();
    const Rect rect = view.GetRect();
    const float viewMin = axis == 0 ? rect.XMin() : rect.YMin();
    const float hidden = (max[axis] - min[axis]) - rect.Size()[axis];
    // Content that fits cannot scroll.
    if (hidden <= kFits) return;
    glm::vec3 shift(0.0f);
    // With a view from 0 to 100 and content from 0 to 300, 200 is hidden; value 0.5 shifts by 0 -
    // 100 - 0 = -100, which NormalizedPosition reads back as 0.5.
    shift[axis] = viewMin - value * hidden - min[axis];
    RectTransform& c = *content.Get();
    c.SetPosition(c.Position() + view.TransformVector(shift));
}

} // namespace engine
