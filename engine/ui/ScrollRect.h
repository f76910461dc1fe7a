#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

// A scroll view: a content rectangle seen through a viewport (or, without one, through the scroll view's
// own rectangle). The normalised position on an axis says which part of the content shows: 0 puts the
// content's left (bottom) edge on the view's left (bottom) edge, 1 its right (top) edge on the view's
// right (top) edge; values beyond 0 to 1 scroll past an edge. Setting a position moves the content.
// Content that fits the view reads 0 on that axis, or 1 when it lies past the view's lower edge.
class ScrollRect : public Behaviour {
public:
    static constexpr bool kOnePerObject = true;

    // Null when none is set or it has been destroyed.
    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value) { content = value; }
    RectTransform* Viewport() const { return viewport.Get(); }
    void SetViewport(RectTransform* value) { viewport = value; }
    // The viewport, or this object's own rectangle.
    RectTransform& ViewRect() const;

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

private:
    void SetNormalizedPosition(float value, int axis);
    // The content's box in the view's local space: min and max corners.
    bool ContentInView(glm::vec2& min, glm::vec2& max) const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
};

} // namespace engine
