/*
 * Narrows the event system's raycast over a screen point to the hits whose canvas is the one on
 * this object.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentQuery.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool GraphicRaycaster::Receives() const {
    return ComponentQuery::Takes(*this);
}

std::vector<RaycastResult> GraphicRaycaster::Raycast(const glm::vec2& screenPoint) const {
    std::vector<RaycastResult> out;
    const Canvas* own = GetComponent<Canvas>();
    // Filtering in sequence keeps the order in which the event system returned the hits.
    for (auto& hit : EventSystem::Current().RaycastAll(screenPoint))
        if (hit.canvas.Get() == own) out.push_back(hit);
    return out;
}

} // namespace engine
