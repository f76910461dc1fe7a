#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

class Graphic;
class ICanvasCamera;

// Clips the maskable graphics below its object (children at any depth) to the rectangle of the graphic on
// its own object: they show and take the pointer only inside it. Nested masks clip to all of their
// rectangles. A mask clips while it is active and enabled and its object's graphic is enabled; the mask's
// own graphic is drawn only when showMaskGraphic is set, and clips either way.
class Mask : public Behaviour {
public:
    static constexpr bool kOnePerObject = true;

    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic = value; }

    // The graphic on this object that gives the shape; null without one.
    Graphic* GetGraphic() const;
    bool MaskEnabled() const;
    // Whether the screen point falls inside the mask's rectangle (edges included); always true while the
    // mask is not clipping.
    bool IsRaycastLocationValid(const glm::vec2& screenPoint, const ICanvasCamera* camera) const;

    // The masks clipping the graphic, nearest first: none for a graphic that is not maskable.
    static std::vector<Mask*> MasksOf(const Graphic& graphic);
    // Whether the graphic shows at the screen point: inside every mask clipping it.
    static bool PassesMasks(const Graphic& graphic, const glm::vec2& screenPoint,
                            const ICanvasCamera* camera);
    // Whether the graphic is drawn at all as far as masks go: false for a mask's hidden graphic and for a
    // maskable graphic that lies wholly outside a mask clipping it.
    static bool IsShown(const Graphic& graphic);

private:
    bool showMaskGraphic = true;
};

} // namespace engine
