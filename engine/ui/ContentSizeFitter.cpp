/*
 * Resizes a rectangle to its measured content. Changes of mode or enabled state only mark the
 * layout dirty; the sizing itself happens in Fit, once per axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    if (value == horizontalFit) return;
    horizontalFit = value;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    if (value == verticalFit) return;
    verticalFit = value;
    SetDirty();
}

void ContentSizeFitter::Awake() {
    RectTransform::Of(*this);
}
void ContentSizeFitter::OnEnable() {
    SetDirty();
}
void ContentSizeFitter::OnDisable() {
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    LayoutRebuilder::MarkLayoutOf(*this);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0);
}
void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
}

// The axis is 0 for horizontal and 1 for vertical, and the cast below relies on
// RectTransform::Axis using the same numbers.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rect = RectTransform::Of(*this);
    // Measuring comes first so that the size read next reflects the current content, even when
    // called outside a layout pass.
    LayoutRebuilder::CalculateInputs(rect, axis);
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                          : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

} // namespace engine
