#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    // The canvas's drawing order (Canvas::EffectiveSortingOrder).
    int sortingOrder = 0;
    // Position of the graphic's object in a walk of the whole hierarchy; later is drawn on top.
    int depth = 0;
    // From the event camera to the hit point; 0 for screen-space canvases without a camera.
    float distance = 0.0f;
    glm::vec2 screenPosition{0.0f};
    glm::vec3 worldPosition{0.0f};

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

} // namespace engine
