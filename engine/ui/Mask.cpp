/*
 * Decides how masks affect a graphic: which ones apply, whether a pointer position gets through
 * them and whether the graphic can be seen at all. PassesMasks and IsShown both start from
 * MasksOf, so they agree on which ancestors count. Pointer tests use the mask's actual rectangle,
 * while visibility compares world-aligned boxes.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// The world-space box of a rectangle's corners, in the x-y plane of the canvas.
void WorldBox(const RectTransform& rect, glm::vec2& min, glm::vec2& max) {
    // Starts from an inside-out box, so the first corner sets both bounds.
    min = glm::vec2(INFINITY);
    max = glm::vec2(-INFINITY);
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        min = glm::min(min, glm::vec2(corner));
        max = glm::max(max, glm::vec2(corner));
    }
}

} // namespace

Graphic* Mask::GetGraphic() const {
    return GetGameObject().GetComponent<Graphic>();
}

// A mask needs an active graphic on its own object; without one it neither clips nor blocks the
// pointer.
bool Mask::MaskEnabled() const {
    const Graphic* graphic = GetGraphic();
    return IsActiveAndEnabled() && graphic && graphic->IsActiveAndEnabled();
}

bool Mask::IsRaycastLocationValid(const glm::vec2& screenPoint, const ICanvasCamera* camera) const {
    if (!MaskEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(*this), screenPoint, camera);
}

// Lists the enabled masks from the nearest ancestor outwards. A graphic that is not maskable gets
// an empty list and so counts as unclipped for both drawing and hits.
std::vector<Mask*> Mask::MasksOf(const Graphic& graphic) {
    std::vector<Mask*> out;
    if (!graphic.Maskable()) return out;
    // A mask's own graphic is its shape, not clipped by it.
    for (const GameObject* go = graphic.GetGameObject().Parent(); go; go = go->Parent())
        if (Mask* mask = go->GetComponent<Mask>(); mask && mask->MaskEnabled()) out.push_back(mask);
    return out;
}

// The point must lie in each mask, which amounts to testing their overlap.
bool Mask::PassesMasks(const Graphic& graphic, const glm::vec2& screenPoint, const ICanvasCamera* camera) {
    for (const Mask* mask : MasksOf(graphic))
        if (!mask->IsRaycastLocationValid(screenPoint, camera)) return false;
    return true;
}

bool Mask::IsShown(const Graphic& graphic) {
    // Comes before the ancestor masks, so a hidden mask graphic stays hidden even when nothing
    // clips it.
    if (const Mask* own = graphic.GetGameObject().GetComponent<Mask>();
        own && own->IsActiveAndEnabled() && own->GetGraphic() == &graphic && !own->showMaskGraphic)
        return false;
    const std::vector<Mask*> masks = MasksOf(graphic);
    if (masks.empty()) return true;
    glm::vec2 min, max;
    WorldBox(graphic.GetRectTransform(), min, max);
    for (const Mask* mask : masks) {
        glm::vec2 maskMin, maskMax;
        WorldBox(RectTransform::Of(*mask), maskMin, maskMax);
        // Strict comparisons keep boxes that merely touch. The test is coarse: false means the
        // graphic lies wholly outside one mask, but true does not prove that something remains
        // visible, as a rotated rectangle is smaller than its box.
        if (max.x < maskMin.x || min.x > maskMax.x || max.y < maskMin.y || min.y > maskMax.y) return false;
    }
    return true;
}

} // namespace engine
