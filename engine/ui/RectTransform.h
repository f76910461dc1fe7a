#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/scene/Transform.h"

namespace engine {

// The transform of a UI object: a rectangle placed relative to its parent's rectangle.
//
// The anchors (normalised points of the parent's rectangle, min and max) give the anchor rectangle; the
// rectangle's size is the anchor rectangle's size plus sizeDelta; the pivot (normalised, in the rectangle)
// is the point the object's local position names and that rotation and scale turn around. The anchored
// position is the pivot's offset from the anchor reference point: the point of the anchor rectangle
// interpolated by the pivot. A parent that is a plain Transform counts as a zero-size rectangle at its
// origin.
//
// The local position stays the truth, so Transform's own setters (SetLocalPosition, SetPosition,
// SetParent with either flag) keep working and the anchored position follows from them. When a
// rectangle's size or pivot changes, its children keep their anchored positions (they move and, where
// stretched, resize with it). Overlay canvases place their root rectangle in screen pixels, origin at the
// bottom left, so world positions under an overlay canvas are screen positions.
//
// Make UI objects with GameObjectUi::Create, or turn a new object's transform into one with
// GameObjectUi::EnsureRectTransform before anything keeps a handle to its plain transform.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The rect transform of a component's object, made from its plain transform when needed.
    static RectTransform& Of(const Component& component);

    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(const glm::vec2& value);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(const glm::vec2& value);
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(const glm::vec2& value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const glm::vec2& value);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& value);
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& value);

    // The lower-left corner's offset from the lower-left anchor, and the upper-right corner's offset from
    // the upper-right anchor. Setting one moves that corner only.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(const glm::vec2& value);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(const glm::vec2& value);

    // In the object's local space: the pivot is at (0, 0).
    engine::Rect GetRect() const;
    glm::vec2 Size() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // Sets sizeDelta so that the rectangle has this size along the axis under the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the axis to one parent edge, inset from it by `inset`, with this size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in the parent's local space (zero size at its origin for a plain parent).
    engine::Rect ParentRect() const;

private:
    friend class GameObjectUi;

    struct Placement {
        RectTransform* rect;
        glm::vec2 anchoredPosition;
        glm::vec2 size;
    };

    glm::vec2 AnchorReference() const;
    bool Stretched() const { return anchorMin != anchorMax; }
    // Runs a change to this rectangle's anchors, pivot or size, keeping the anchored position of this
    // rectangle and of the children it moves.
    template <class F>
    void ChangeRect(F&& change);
    // The children's placements, and those of their children where a child's size follows this one's.
    static void SaveChildren(const GameObject& owner, std::vector<Placement>& out);
    static void Restore(const std::vector<Placement>& saved);

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

} // namespace engine
