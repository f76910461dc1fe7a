/*
 * Common ground for groups that arrange children: it picks the children that take part, keeps the
 * totals for each axis, and turns alignment and padding into child positions. Enabling registers
 * the group with the layout rebuilder and disabling unregisters it; both also mark the layout.
 * Subclasses collect the children first, then store totals, then place.
 */
#include "engine/ui/LayoutGroup.h"

#include <functional>

#include "engine/ui/ComponentQuery.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// One active ignorer that says yes is enough, whatever others on the object answer.
bool IgnoresLayout(const GameObject& object) {
    for (ILayoutIgnorer* ignorer : ComponentQuery::Active<ILayoutIgnorer>(object))
        if (ignorer->IgnoreLayout()) return true;
    return false;
}
} // namespace

RectTransform& LayoutGroup::GetRectTransform() const {
    return RectTransform::Of(*this);
}

void LayoutGroup::SetPadding(const RectOffset& value) {
    Set(padding, value);
}
void LayoutGroup::SetChildAlignment(TextAnchor value) {
    Set(childAlignment, value);
}

void LayoutGroup::Awake() {
    GetRectTransform();
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Current().Register(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Current().Unregister(*this);
    SetDirty();
}

void LayoutGroup::SetDirty() {
    LayoutRebuilder::MarkLayoutOf(*this);
}

void LayoutGroup::CollectChildren() {
    // Cleared first because collection runs once per axis and would otherwise list each child
    // twice.
    rectChildren.clear();
    for (auto& child : GetGameObject().Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyPending()) continue;
        auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform());
        if (!rect || IgnoresLayout(*child)) continue;
        rectChildren.push_back(rect);
    }
}

// Folds child addresses, their active and ignoring states and this rectangle's size into one hash.
// Each step depends on the result so far, so reordering children changes it too. Addresses make it
// meaningful only within one run, and as a hash it can in rare cases miss a change.
size_t LayoutGroup::ChildSignature() const {
    size_t h = std::hash<const void*>()(this);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (auto& child : GetGameObject().Children()) {
        mix(std::hash<const void*>()(child.get()));
        mix(child->ActiveInHierarchy() ? 1 : 2);
        mix(IgnoresLayout(*child) ? 3 : 4);
    }
    glm::vec2 size = GetRectTransform().Size();
    mix(std::hash<float>()(size.x));
    mix(std::hash<float>()(size.y));
    return h;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignmentFromTop(childAlignment);
}

// With size 200, padding 10 on both sides, content 100 and alignment 0.5, the surplus is 80 and
// the start is 10 + 40 = 50. Content that is too large gives a negative surplus, so it starts
// before the padding unless the alignment is 0.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
    float available = GetRectTransform().Size()[axis];
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                    float scaleFactor) {
    // Placed as SetInsetAndSizeFromParentEdge would, but with the scaled size taking the room.
    glm::vec2 min = child.AnchorMin(), max = child.AnchorMax(), delta = child.SizeDelta();
    // Both anchors go to one edge, left or top, so the size no longer stretches with the parent.
    // The other axis keeps its values, which lets the two axes be set in separate passes.
    min[axis] = max[axis] = axis == 0 ? 0.0f : 1.0f;
    delta[axis] = size;
    child.SetAnchorMin(min);
    child.SetAnchorMax(max);
    child.SetSizeDelta(delta);
    glm::vec2 anchored = child.AnchoredPosition();
    float pivot = child.Pivot()[axis];
    // Finds the pivot's position from the edge. For pos 10, size 40, pivot 0.5 and scale 2, x
    // becomes 10 + 40 = 50, and the scaled left edge lies at 10. On y the result is -50, as
    // positions below the top edge are negative.
    anchored[axis] =
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child.SetAnchoredPosition(anchored);
}

} // namespace engine
