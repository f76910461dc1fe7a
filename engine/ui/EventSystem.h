#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/Engine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// Routes pointers to the UI, one per engine (EventSystem::Current()).
//
// Input: the touch-input layer (or a test) reports raw pointer events through PointerDown, PointerMove
// and PointerUp; each is processed at once, so events sent from the frame's input phase are handled in
// that phase. Pointer ids are the caller's (finger index, or the mouse). The same layer asks IsOverUI for
// "is this finger over the UI". Screen positions are pixels from the bottom-left corner.
//
// Hit test (RaycastAll): the graphics under a screen point that are enabled, on active objects, raycast
// targets, not marked for destruction, whose canvas has an enabled GraphicRaycaster and whose canvas
// groups all block raycasts, inside every mask clipping them (Mask); a rectangle of zero area (scale 0 or
// size 0) is never hit, edges count as inside. Topmost first (see Canvas for the order). Screen-space
// canvases take the point in their pixel space; camera and world canvases through their event camera (a ray
// against the rectangle's plane).
//
// Events: the press goes to the topmost hit's object or its nearest parent with a down handler (the
// object then "took the press"; without any down handler, the nearest with a click handler takes it).
// Moves with the pointer held start a drag once the pointer is the drag threshold (pixels, default 10)
// away from the press position: begin-drag then drag on the nearest object with a drag handler found at
// the press; from then on, when that is not the pressed object, the pressed object gets its up event at
// once and no click. A release sends up to the pressed object, then click when the object under the
// pointer (its nearest click handler) is the pressed one, else drop under the pointer when dragging, then
// end-drag. A release at a new position is first processed as a move there.
//
// Handlers may destroy objects, including themselves; nothing destroyed is called afterwards.
class EventSystem : public EngineSubsystem {
public:
    static EventSystem& Current();

    void PointerDown(int pointerId, const glm::vec2& screenPosition);
    void PointerMove(int pointerId, const glm::vec2& screenPosition);
    void PointerUp(int pointerId, const glm::vec2& screenPosition);
    // Forgets a pointer without a release (a touch the system cancelled); a running drag gets its end.
    void CancelPointer(int pointerId);

    // True when a raycast target of the UI is under the point.
    bool IsOverUI(const glm::vec2& screenPosition) const;
    // Whether the pointer's last known position is over the UI. -1 names the primary pointer: the lowest
    // id held down, else the pointer that moved last. False for a pointer never seen.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    std::vector<RaycastResult> RaycastAll(const glm::vec2& screenPosition) const;

    int PixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold = pixels < 0 ? 0 : pixels; }
    // While disabled, pointer events are ignored.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    // The pointer's state, or null for a pointer never seen.
    const PointerEventData* Pointer(int pointerId) const;

private:
    PointerEventData& State(int pointerId);
    void Move(PointerEventData& data, const glm::vec2& position);
    void ProcessDrag(PointerEventData& data);
    void Release(PointerEventData& data);
    RaycastResult Topmost(const glm::vec2& position) const;

    std::map<int, PointerEventData> pointers;
    int lastActive = 0;
    int busy = 0; // events being processed (handlers may send more)
    int pixelDragThreshold = 10;
    bool enabled = true;
};

} // namespace engine
