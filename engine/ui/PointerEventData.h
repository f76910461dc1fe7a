#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// What the event system knows about one pointer (a finger or the mouse), handed to the handlers.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};

    // The topmost object under the pointer at the last event.
    Ref<GameObject> pointerEnter;
    // The object that took the press: the nearest with a down handler, else the nearest with a click
    // handler. Cleared when a drag of another object begins.
    Ref<GameObject> pointerPress;
    // The object under the pointer at the press, handler or not.
    Ref<GameObject> rawPointerPress;
    // The nearest object with a drag handler at the press.
    Ref<GameObject> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool pressed = false;
    bool eligibleForClick = false;
    bool dragging = false;
    // An initialize-potential-drag handler may clear it to start dragging at the first move.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta != glm::vec2(0.0f); }
};

} // namespace engine
