#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places the children in one row (horizontal) or column (vertical), in sibling order from the left or
// from the top, `spacing` apart, inside the padding.
//
// Along the row, the space goes first to each child's minimum size, then (as far as it reaches) towards
// the preferred sizes, every child by the same fraction, then what is left is shared by flexible size.
// When the children's preferred sizes do not fill the row and none is flexible, the row as a whole is
// placed by the child alignment. Across the row each child takes the inner size, clamped between its
// minimum and (unless flexible) preferred size, and is aligned in it.
//
// control child size: the group sets the children's sizes from their layout sizes; otherwise a child
//   keeps its size, and that size is its minimum and preferred size, and it is aligned in its cell.
// child force expand: every child counts as flexible (at least 1), so extra space is shared by all.
// child scale: the children's scale is taken into account for the room they take.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Set(spacing, value); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { Set(childForceExpandWidth, value); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { Set(childForceExpandHeight, value); }
    bool ChildControlWidth() const { return childControlWidth; }
    void SetChildControlWidth(bool value) { Set(childControlWidth, value); }
    bool ChildControlHeight() const { return childControlHeight; }
    void SetChildControlHeight(bool value) { Set(childControlHeight, value); }
    bool ChildScaleWidth() const { return childScaleWidth; }
    void SetChildScaleWidth(bool value) { Set(childScaleWidth, value); }
    bool ChildScaleHeight() const { return childScaleHeight; }
    void SetChildScaleHeight(bool value) { Set(childScaleHeight, value); }
    // Places the last child first.
    bool ReverseArrangement() const { return reverseArrangement; }
    void SetReverseArrangement(bool value) { Set(reverseArrangement, value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical(isVertical) {}

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    // The child's layout sizes along the axis as this group counts them (unscaled).
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;
    float ScaleOf(const RectTransform& child, int axis) const;

    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;
    const bool isVertical;
};

} // namespace engine
