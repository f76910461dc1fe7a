#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Base of the components that place their children. The children that take part are the direct
// children active in the hierarchy that have a RectTransform and are not ignoring layout, in sibling
// order. As a layout element it offers the totals its last input calculation found. Every change of a
// setting marks the layout for the frame's layout pass.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return padding; }
    void SetPadding(const RectOffset& value);
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value);

    // Both collect the children that take part; subclasses add their totals.
    void CalculateLayoutInputHorizontal() override { CollectChildren(); }
    void CalculateLayoutInputVertical() override { CollectChildren(); }
    float MinWidth() const override { return totalMin[0]; }
    float PreferredWidth() const override { return totalPreferred[0]; }
    float FlexibleWidth() const override { return totalFlexible[0]; }
    float MinHeight() const override { return totalMin[1]; }
    float PreferredHeight() const override { return totalPreferred[1]; }
    float FlexibleHeight() const override { return totalFlexible[1]; }

    RectTransform& GetRectTransform() const;
    // Changes when the set of children taking part (or their order) changes, or this rectangle's size.
    size_t ChildSignature() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetDirty();
    void CollectChildren();
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    const std::vector<RectTransform*>& RectChildren() const { return rectChildren; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where content of this size (padding excluded) starts along the axis, given the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    float PaddingAlong(int axis) const { return axis == 0 ? padding.Horizontal() : padding.Vertical(); }
    // Anchors the child to the left (x) or top (y) edge, `pos` in from it; with a size, that size too.
    // The scale factor is the child's scale along the axis when the group uses child scales, else 1.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> rectChildren;
    float totalMin[2] = {0.0f, 0.0f};
    float totalPreferred[2] = {0.0f, 0.0f};
    float totalFlexible[2] = {0.0f, 0.0f};
};

} // namespace engine
