#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

class Canvas;
struct RaycastResult;

// Lets the pointer reach the graphics of the canvas on its object. A canvas without an enabled raycaster
// (disabled, destroyed or marked for destruction) receives no pointer events: its graphics are skipped
// and the pointer passes through to what lies beneath. Routing itself is the EventSystem's.
class GraphicRaycaster : public Behaviour {
public:
    // Skip graphics seen from behind (world and camera canvases turned away from the camera).
    bool IgnoreReversedGraphics() const { return ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool value) { ignoreReversedGraphics = value; }

    // The hits on this raycaster's canvas under the screen point, topmost first.
    std::vector<RaycastResult> Raycast(const glm::vec2& screenPoint) const;

    // True while it lets the pointer reach its canvas.
    bool Receives() const;

private:
    bool ignoreReversedGraphics = true;
};

} // namespace engine
