#pragma once

namespace engine {

// The layout system's interfaces. A layout element tells its sizes; a layout controller sets rectangles.
// The layout pass first asks every element bottom-up (children before parents) to calculate its input
// along x, then lets controllers top-down set sizes along x, then does the same along y, so heights may
// depend on widths (wrapped text).

// Sizes along one axis: minimum, preferred and flexible (share of the extra space). A negative value
// means "no opinion": the element with the highest priority that has an opinion wins, ties go to the
// largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sets its children's rectangles.
class ILayoutGroup : public ILayoutController {};

// Sets its own rectangle; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// Takes its object out of the parent group's layout when IgnoreLayout() is true.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace engine
