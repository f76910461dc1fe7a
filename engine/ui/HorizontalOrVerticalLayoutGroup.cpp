/*
 * Lays out children in a line for both directions, with isVertical choosing which axis runs along
 * the line and which lies across it. For each axis the calculate step collects the children and
 * stores their totals, and the set step then reads those totals to size and place the same
 * children. The calculate step must therefore come first, and again after children or settings
 * change.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(0);
}
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CollectChildren();
    CalcAlongAxis(1);
}
void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}
void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

// Gives 1 while the axis's scale flag is off, so callers can multiply by it unconditionally.
float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform& child, int axis) const {
    bool use = axis == 0 ? childScaleWidth : childScaleHeight;
    return use ? child.LocalScale()[axis] : 1.0f;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // Without size control the child's current size serves as both minimum and preferred, so
    // interpolating between the two leaves it unchanged.
    if (!ControlsSize(axis)) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applied in both cases: a child of fixed size gets a larger cell, not a larger rectangle.
    if (axis == 0 ? childForceExpandWidth : childForceExpandHeight) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float combinedPadding = PaddingAlong(axis);

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis is not the one the children follow: a row (isVertical false) gives false
    // for axis 0 and true for axis 1.
    bool across = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float scale = ScaleOf(*child, axis);
        min *= scale;
        preferred *= scale;
        flexible *= scale;
        // Across the line the largest child decides the total; along it the children and their
        // gaps add up.
        if (across) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one gap per child, one too many. Three children of 20 with spacing 5 and
    // padding 10 reach 85, corrected to 80. Without children no gap was added, so the padding
    // stays as it is.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred at or above minimum, so the difference that the set step divides by is not
    // negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = GetRectTransform().Size()[axis];
    bool controlSize = ControlsSize(axis);
    float alignment = AlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    // A copy, so that reversing leaves the collected list in sibling order.
    std::vector<RectTransform*> children = RectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (across) {
        float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            float scale = ScaleOf(*child, axis);
            // The minimum wins over a too small upper bound.
            float required = std::max(min, std::min(inner, flexible > 0.0f ? size : preferred));
            // The offset is worked out from the scaled size, the room really taken, while the size
            // handed to the child stays unscaled.
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // Aligns the fixed-size child within its cell: at scale 1, a child of 40 in a cell
                // of 100 with alignment 0.5 moves in by 30.
                float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.0f;
    // These totals already include padding, gaps and child scales, so they compare directly with
    // the full size of the rectangle.
    float totalMin = axis == 0 ? MinWidth() : MinHeight();
    float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float surplus = size - totalPreferred;
    // Extra space either shifts the whole line, when nothing is flexible, or is divided per unit
    // of flexibility. The padding is subtracted in the first case because GetStartOffset adds it
    // back.
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f)
            pos = GetStartOffset(axis, totalPreferred - PaddingAlong(axis));
        else if (totalFlexible > 0.0f)
            flexibleMultiplier = surplus / totalFlexible;
    }
    // The fraction of the way from minimum to preferred that every child gets. With a minimum of
    // 100, a preferred total of 200 and a size of 150 it is 0.5. The inequality test avoids
    // dividing by zero.
    float minToPreferred = 0.0f;
    if (totalMin != totalPreferred)
        minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);

    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float scale = ScaleOf(*child, axis);
        // At a fraction of 0.5 a child with minimum 20 and preferred 60 gets 40. With a surplus of
        // 100 over a total flexibility of 4, a child of flexibility 3 gets 75 on top of its
        // preferred size.
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, matching the totals, whether or not the child fills its
        // cell.
        pos += childSize * scale + spacing;
    }
}

} // namespace engine
