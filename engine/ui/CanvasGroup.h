#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class GameObject;

// Settings for a whole UI subtree. Groups nest: the alphas of the enabled groups at and above an object
// multiply, and interactable and blocksRaycasts hold only when every one of them allows it. A group that
// ignores parent groups ends the walk upwards: the groups above it have no say.
//
// alpha: a multiplier for drawing (not clamped, so tweens may pass through any value).
// interactable: buttons and toggles below react to the pointer only while it holds.
// blocksRaycasts: while false the graphics below are not hit by the pointer; it passes through them to
//   whatever lies beneath.
class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // The combined values for an object, over the groups at and above it.
    static float CumulativeAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    // True when the flag holds in every group in effect for the object.
    static bool AllAllow(const GameObject& object, bool CanvasGroup::*flag);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
