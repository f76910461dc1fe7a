/*
 * Derives a rectangle's size and position from its anchors, pivot and sizeDelta against the
 * parent's rectangle. Nothing derived is cached: Size asks ParentRect, which asks the parent's
 * Size, and so on up the chain. Changes to anchors, pivot or size go through ChangeRect, which
 * saves the affected placements, applies the change and puts the anchored positions back. Restore
 * then reports changed sizes to LayoutRebuilder, which queues them for layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

RectTransform& RectTransform::Of(const Component& component) {
    return GameObjectUi::EnsureRectTransform(component.GetGameObject());
}

engine::Rect RectTransform::ParentRect() const {
    if (auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect();
    return {};
}

// In a parent 800 wide, anchors 0 to 1 with a sizeDelta of -20 give 780. With equal anchors the
// parent's size drops out and sizeDelta is the size.
glm::vec2 RectTransform::Size() const {
    return ParentRect().Size() * (anchorMax - anchorMin) + sizeDelta;
}

engine::Rect RectTransform::GetRect() const {
    glm::vec2 size = Size();
    return engine::Rect(-pivot * size, size);
}

// For a parent spanning -400 to 400 and anchors 0.25 and 0.75, low is -200 and high is 200; a
// pivot of 0.5 puts the reference at 0.
glm::vec2 RectTransform::AnchorReference() const {
    engine::Rect parent = ParentRect();
    glm::vec2 low = parent.Position() + parent.Size() * anchorMin;
    glm::vec2 high = parent.Position() + parent.Size() * anchorMax;
    return low + (high - low) * pivot;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(LocalPosition()) - AnchorReference();
}

glm::vec3 RectTransform::AnchoredPosition3D() const {
    glm::vec2 xy = AnchoredPosition();
    return glm::vec3(xy, LocalPosition().z);
}

void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
    glm::vec3 local = LocalPosition();
    glm::vec3 wanted(AnchorReference() + value, local.z);
    // Restore calls this for each saved rectangle, and the comparison spares those that have not
    // moved a needless write.
    if (wanted != local) SetLocalPosition(wanted);
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& value) {
    SetLocalPosition(glm::vec3(AnchorReference() + glm::vec2(value), value.z));
}

void RectTransform::SaveChildren(const GameObject& owner, std::vector<Placement>& out) {
    for (auto& child : owner.Children()) {
        auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform());
        if (!rect) continue;
        out.push_back({rect, rect->AnchoredPosition(), rect->Size()});
        // A child's own children only move when its size follows this rectangle's.
        if (rect->Stretched()) SaveChildren(*child, out);
    }
}

void RectTransform::Restore(const std::vector<Placement>& saved) {
    // A rectangle's anchor reference depends on its parent's size and pivot only, never on the parent's
    // position, so the order of restoring does not matter.
    for (auto& p : saved)
        p.rect->SetAnchoredPosition(p.anchoredPosition);
    // A separate loop, so that sizes are reported once all positions are back in place.
    for (auto& p : saved)
        if (p.rect->Size() != p.size) LayoutRebuilder::RectSizeChanged(*p.rect);
}

// The local position is what is stored, so moving the reference point would otherwise alter the
// anchored position. In a parent 200 wide with a centred pivot, moving both anchors from 0.5 to 1
// shifts the reference from 0 to 100; an anchored 10 is kept by moving the local position from 10
// to 110. Placements must be read before change() runs.
template <class F>
void RectTransform::ChangeRect(F&& change) {
    std::vector<Placement> saved;
    saved.push_back({this, AnchoredPosition(), Size()});
    SaveChildren(GetGameObject(), saved);
    change();
    Restore(saved);
}

void RectTransform::SetAnchorMin(const glm::vec2& value) {
    if (value == anchorMin) return;
    ChangeRect([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(const glm::vec2& value) {
    if (value == anchorMax) return;
    ChangeRect([&] { anchorMax = value; });
}

void RectTransform::SetPivot(const glm::vec2& value) {
    if (value == pivot) return;
    ChangeRect([&] { pivot = value; });
}

void RectTransform::SetSizeDelta(const glm::vec2& value) {
    if (value == sizeDelta) return;
    ChangeRect([&] { sizeDelta = value; });
}

// The anchor rectangle's own size cancels out between the corner and its anchor, which leaves just
// sizeDelta and the pivot.
glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot);
}

// Shrinks the size by the shift and moves the pivot by the part that holds the upper corner still.
// With pivot 0.5, sizeDelta 100 and anchored 0, the offsets are -50 and 50; setting -30 gives a
// shift of 20, anchored 10 and sizeDelta 80, so the upper offset stays 50.
void RectTransform::SetOffsetMin(const glm::vec2& value) {
    glm::vec2 shift = value - OffsetMin();
    glm::vec2 anchored = AnchoredPosition() + shift * (glm::vec2(1.0f) - pivot);
    SetSizeDelta(sizeDelta - shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
    glm::vec2 shift = value - OffsetMax();
    glm::vec2 anchored = AnchoredPosition() + shift * pivot;
    SetSizeDelta(sizeDelta + shift);
    SetAnchoredPosition(anchored);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    engine::Rect r = GetRect();
    return {glm::vec3(r.XMin(), r.YMin(), 0.0f), glm::vec3(r.XMin(), r.YMax(), 0.0f),
            glm::vec3(r.XMax(), r.YMax(), 0.0f), glm::vec3(r.XMax(), r.YMin(), 0.0f)};
}

// Keeps the order of the local corners; RectTransformUtility::Project relies on indices 0, 1 and
// 3.
std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const glm::mat4& m = LocalToWorldMatrix();
    for (auto& c : corners)
        c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    glm::vec2 delta = sizeDelta;
    // In a parent 400 wide with anchors 0 and 0.5, a size of 150 needs a sizeDelta of 150 - 200 =
    // -50.
    delta[i] = size - ParentRect().Size()[i] * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool far = edge == Edge::Top || edge == Edge::Right;
    glm::vec2 anchored = AnchoredPosition();
    // Measured from the chosen edge to the pivot. For the right edge with inset 10, size 100 and
    // pivot 0.5 this is -60, so the rectangle spans -110 to -10 from that edge. The other axis
    // keeps its value.
    anchored[i] = far ? -inset - size * (1.0f - pivot[i]) : inset + size * pivot[i];
    glm::vec2 min = anchorMin, max = anchorMax, delta = sizeDelta;
    min[i] = max[i] = far ? 1.0f : 0.0f;
    delta[i] = size;
    // All three fields change in one step, so children are saved once and sizes are compared with
    // the final state, not one in between.
    if (min != anchorMin || max != anchorMax || delta != sizeDelta) {
        ChangeRect([&] {
            anchorMin = min;
            anchorMax = max;
            sizeDelta = delta;
        });
    }
    // Stays outside the condition because the inset can differ even when the anchors and size
    // already match.
    SetAnchoredPosition(anchored);
}

} // namespace engine
