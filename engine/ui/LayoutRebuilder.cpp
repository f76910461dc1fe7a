/*
 * Queues rectangles whose layout may have changed and rebuilds them in rounds. The static entry
 * points forward to the engine's current instance, where Mark climbs to a layout root and stores
 * it in dirty. RunLayoutPass updates the canvases, lets CheckGroups add marks for groups with
 * changed children, and then drains dirty. Each Rebuild runs CalculateInputs and then Control over
 * the root's subtree, first for x and then for y. Queued roots and watched groups pair a raw
 * pointer with a life token, which must be checked before the pointer is followed.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentQuery.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool HasActiveGroup(const GameObject& object) {
    return ComponentQuery::FirstActive<ILayoutGroup>(object) != nullptr;
}

// Counts ancestors: 0 for an object without a parent, 2 for a grandchild of one. Sorting by it
// puts outer roots before nested ones.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// Rounds of one pass: marks made while building a layout are laid out in the next round.
constexpr int maxRounds = 8;

} // namespace

// The callback captures this, so the object must stay at one address while the hook exists; the
// deleted copy operations help to keep that true.
LayoutRebuilder::LayoutRebuilder() : hook(FramePhase::Layout, [this] { RunLayoutPass(); }) {}

LayoutRebuilder& LayoutRebuilder::Current() {
    return Engine::Current().Get<LayoutRebuilder>();
}

// A pointer match alone does not prove a group is registered, since a new group can get the
// address of a dead one, so the life is checked too. The signature starts at 0, so a group whose
// ChildSignature is not 0 is marked at its first check.
void LayoutRebuilder::Register(LayoutGroup& group) {
    for (auto& w : groups)
        if (w.group == &group && IsAlive(w.life)) return;
    groups.push_back({group.Lifetime(), &group, 0});
}

void LayoutRebuilder::Unregister(LayoutGroup& group) {
    groups.erase(
        std::remove_if(groups.begin(), groups.end(), [&](const Watched& w) { return w.group == &group; }),
        groups.end());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    Current().Mark(rect);
}

// Tests the object's active state and not the component's own, so a component that has just been
// disabled can still get its layout redone.
void LayoutRebuilder::MarkLayoutOf(const Component& component) {
    if (!component.HasGameObject() || !component.GetGameObject().ActiveInHierarchy()) return;
    Current().Mark(RectTransform::Of(component));
}

void LayoutRebuilder::RectSizeChanged(RectTransform& rect) {
    if (!rect.GetGameObject().ActiveInHierarchy()) return;
    Current().Mark(rect);
}

// Climbs while the direct parent has an active group, then queues the last rectangle reached. With
// active groups on A and B in the chain A > B > C, marking C queues A alone. A parent without a
// group ends the climb, even if there is another group further up.
void LayoutRebuilder::Mark(RectTransform& rect) {
    RectTransform* root = &rect;
    for (;;) {
        GameObject* parent = root->GetGameObject().Parent();
        if (!parent || !HasActiveGroup(*parent)) break;
        auto* parentRect = dynamic_cast<RectTransform*>(&parent->GetTransform());
        if (!parentRect) break;
        root = parentRect;
    }
    // No climb happened and no active controller sits here, so a rebuild would set nothing.
    if (root == &rect && !ComponentQuery::FirstActive<ILayoutController>(rect.GetGameObject())) return;
    // The root being built right now is already taking this change into account.
    if (rebuilding > 0 && root == currentRoot) return;
    // Several changes under one root collapse into one entry. A dead entry with the same address
    // does not count as a duplicate.
    for (auto& d : dirty)
        if (d.rect == root && IsAlive(d.life)) return;
    dirty.push_back({root->Lifetime(), root});
}

void LayoutRebuilder::CalculateInputs(RectTransform& rect, int axis) {
    GameObject& object = rect.GetGameObject();
    auto elements = ComponentQuery::Active<ILayoutElement>(object);
    // Below a rectangle without layout components nothing feeds this layout: deeper controllers are
    // roots of their own.
    if (elements.empty() && !HasActiveGroup(object)) return;
    for (auto& child : object.Children())
        if (auto* childRect = dynamic_cast<RectTransform*>(&child->GetTransform()))
            CalculateInputs(*childRect, axis);
    // Runs after the recursion, so an element that sums up its children reads values already
    // calculated for this axis.
    for (ILayoutElement* e : elements) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Works from the parent down, the reverse of CalculateInputs, because a child is laid out inside
// the size its parent has just given it. The descent ends at a rectangle without active
// controllers.
void LayoutRebuilder::Control(RectTransform& rect, int axis) {
    GameObject& object = rect.GetGameObject();
    auto controllers = ComponentQuery::Active<ILayoutController>(object);
    if (controllers.empty()) return;
    // Self controllers first: a group lays out children in the size its object was just given.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
        return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    });
    for (ILayoutController* c : controllers) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    }
    for (auto& child : object.Children())
        if (auto* childRect = dynamic_cast<RectTransform*>(&child->GetTransform())) Control(*childRect, axis);
}

// Can be entered again through ForceRebuildLayoutImmediate while another root is being built. The
// counter and the saved previousRoot let the outer build carry on with its own currentRoot.
void LayoutRebuilder::Rebuild(RectTransform& root) {
    RectTransform* previousRoot = currentRoot;
    currentRoot = &root;
    ++rebuilding;
    // The x axis is finished before y inputs are asked for, so an element whose height depends on
    // its width, such as wrapped text, can read the final width.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        Control(root, axis);
    }
    --rebuilding;
    currentRoot = previousRoot;
}

// Neither climbs to an outer root nor touches the queue: a root already in dirty stays there for
// the next pass.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Current().Rebuild(rect);
}

void LayoutRebuilder::CheckGroups() {
    for (size_t i = 0; i < groups.size(); ++i) {
        Watched& w = groups[i];
        // A group that is alive but inactive keeps its old signature, so a change made meanwhile
        // is noticed once it is active again.
        if (!IsAlive(w.life) || !w.group->IsActiveAndEnabled()) continue;
        size_t signature = w.group->ChildSignature();
        if (signature == w.signature) continue;
        w.signature = signature;
        Mark(w.group->GetRectTransform());
    }
    groups.erase(
        std::remove_if(groups.begin(), groups.end(), [](const Watched& w) { return !IsAlive(w.life); }),
        groups.end());
}

void LayoutRebuilder::RunLayoutPass() {
    Canvas::UpdateCanvases();
    CheckGroups();
    // Roots still marked after the last round stay in dirty for the next pass, which bounds the
    // work of layouts that keep changing each other.
    for (int round = 0; round < maxRounds && !dirty.empty(); ++round) {
        std::vector<std::pair<int, RectTransform*>> roots;
        for (auto& d : dirty)
            if (IsAlive(d.life) && d.rect->GetGameObject().ActiveInHierarchy())
                roots.emplace_back(Depth(d.rect->GetGameObject()), d.rect);
        // Must come before the rebuilds: marks they make go into the emptied list and form the
        // next round.
        dirty.clear();
        // Outer roots go first, so a nested root is built in the size its ancestors have given it.
        // Depths 3, 1, 3 become 1, 3, 3, with the two equal ones in the order they were marked.
        std::stable_sort(roots.begin(), roots.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Pointers stay valid through the round: layout changes no hierarchy and calls no game code.
        for (auto& [depth, rect] : roots)
            Rebuild(*rect);
    }
}

} // namespace engine
