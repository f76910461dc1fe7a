#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"

namespace engine {

class Component;
class LayoutGroup;
class RectTransform;

// The UI layout pass, one per engine. It runs in the frame's Layout phase: it first places the root
// canvases for the current screen (Canvas), then lays out every layout root marked since the last pass.
//
// A layout root is the topmost rectangle of an unbroken chain of layout groups above a changed
// rectangle. Marks come from size changes of rectangles, text and sprite changes, layout components
// being enabled, disabled or changed, and changes in a group's children (added, removed, reordered,
// activated), which the pass notices by itself. Marks made while a layout is being built wait for the
// next round of the same pass, so a group resizing its children does not lay itself out twice.
class LayoutRebuilder : public EngineSubsystem {
public:
    LayoutRebuilder();
    LayoutRebuilder(const LayoutRebuilder&) = delete;
    LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;

    static LayoutRebuilder& Current();

    // Lays out the rectangle's subtree now, taking the rectangle as the root: inputs along x bottom-up,
    // sizes along x top-down, then the same along y.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Queues the layout root holding this rectangle for the frame's layout pass; nothing when neither the
    // rectangle nor a group above it controls layout.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The same for a layout component's own rectangle, when the component has an object active in the
    // hierarchy: what layout components call when they change or are enabled or disabled.
    static void MarkLayoutOf(const Component& component);
    // Engine use: a rectangle's size changed.
    static void RectSizeChanged(RectTransform& rect);
    // Asks the layout elements of the subtree, children first, to calculate their input along the axis
    // (0 horizontal, 1 vertical); subtrees under rectangles without layout components are skipped.
    static void CalculateInputs(RectTransform& rect, int axis);

    bool IsRebuilding() const { return rebuilding > 0; }
    // The frame's pass; also callable directly.
    void RunLayoutPass();

    // Engine use: groups announce themselves so that the pass notices changes among their children.
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);

private:
    struct Root {
        WeakLife life;
        RectTransform* rect;
    };
    struct Watched {
        WeakLife life;
        LayoutGroup* group;
        size_t signature;
    };

    void Mark(RectTransform& rect);
    void Rebuild(RectTransform& root);
    static void Control(RectTransform& rect, int axis);
    void CheckGroups();

    PhaseHook hook;
    int rebuilding = 0;
    RectTransform* currentRoot = nullptr;
    std::vector<Root> dirty;
    std::vector<Watched> groups;
};

} // namespace engine
