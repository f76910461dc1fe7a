/*
 * Drags an object along a plane with the finger that selected it. The first frame with a finger, a
 * camera and a plane hit fixes the plane point and grab offset; later frames place the object from
 * them.
 */
#include "engine/input/DragAlongPlane.h"

#include "engine/core/Plane.h"
#include "engine/input/Finger.h"
#include "engine/input/Input.h"
#include "engine/input/TouchSelectable.h"
#include "engine/input/TouchSelector.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

void DragAlongPlane::Update() {
    TouchSelectable* selectable = TouchSelector::SelectableOf(GetGameObject());
    const Finger* finger =
        selectable && selectable->IsSelected() ? Input::FindFinger(selectable->SelectingFinger()) : nullptr;
    const Camera* cam = camera ? camera.Get() : Camera::Main();
    if (!finger || !finger->IsSet() || !cam) {
        dragging = false;
        return;
    }
    Transform& t = GetTransform();
    const Ray ray = finger->GetRay(cam);
    if (!dragging) {
        planePoint = t.Position();
        const Plane plane(normal, planePoint);
        float enter = 0.0f;
        // On a miss dragging stays false, so the grab is tried again next frame.
        if (!plane.Raycast(ray, enter)) return;
        grabOffset = t.Position() - ray.GetPoint(enter);
        dragging = true;
        return;
    }
    const Plane plane(normal, planePoint);
    float enter = 0.0f;
    // Grabbed at (2, 0, 0) with the hit at (1.5, 0, 0), the offset is (0.5, 0, 0); a later hit at
    // (4, 0, 1) puts the object at (4.5, 0, 1).
    if (plane.Raycast(ray, enter)) t.SetPosition(ray.GetPoint(enter) + grabOffset);
}

} // namespace engine
