/*
 * Combines the settings of the active groups at and above an object by one shared upward walk,
 * which a callback can stop early. Nothing is cached, so changes count at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/ComponentQuery.h"

namespace engine {

namespace {
// Calls fn for each group in effect for the object, nearest first; stops when fn returns false.
template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
    for (const GameObject* go = &object; go; go = go->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : ComponentQuery::Active<CanvasGroup>(*go)) {
            if (!fn(*group)) return;
            // The walk ends only after the other groups on this same object have been visited, so
            // their order does not matter.
            if (group->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::CumulativeAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllAllow(const GameObject& object, bool CanvasGroup::*flag) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // The first refusal ends the walk; with no groups at all the answer stays true.
        allowed = g.*flag;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return AllAllow(object, &CanvasGroup::interactable);
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    return AllAllow(object, &CanvasGroup::blocksRaycasts);
}

} // namespace engine
