/*
 * Turns finger events into selections. A finger going down casts a ray through Pick, and
 * SelectableOf climbs from the hit object to find what to select. What this selector's fingers
 * hold is kept in a list that the finger going up searches. The subscriptions last from OnEnable
 * to OnDisable.
 */
#include "engine/input/TouchSelector.h"

#include "engine/input/Finger.h"
#include "engine/input/Input.h"
#include "engine/input/TouchSelectable.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

TouchSelectable* TouchSelector::SelectableOf(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->Parent())
        for (TouchSelectable* s : go->GetComponents<TouchSelectable>())
            if (s->IsActiveAndEnabled()) return s;
    return nullptr;
}

TouchSelectable* TouchSelector::Pick(const Finger& finger, const Camera* camera, int layerMask,
                                     RaycastHit* hit) {
    const Camera* cam = camera ? camera : Camera::Main();
    if (!cam) return nullptr;
    // A hit with no enabled selectable above it is passed over, so such a collider does not block
    // one further along the ray.
    for (const RaycastHit& h : Physics::RaycastAll(finger.GetRay(cam), Physics::Infinity, layerMask))
        if (TouchSelectable* s = SelectableOf(h.GetCollider()->GetGameObject())) {
            if (hit) *hit = h;
            return s;
        }
    return nullptr;
}

void TouchSelector::OnEnable() {
    down = Input::OnFingerDown().Subscribe(this, &TouchSelector::FingerDown);
    up = Input::OnFingerUp().Subscribe(this, &TouchSelector::FingerUp);
}

void TouchSelector::OnDisable() {
    down.Reset();
    up.Reset();
}

void TouchSelector::FingerDown(const Finger& finger) {
    if (finger.StartedOverGui()) return;
    if (TouchSelectable* s = Pick(finger, camera.Get(), layerMask)) {
        s->Select(finger);
        // Select does nothing when another finger holds the object, so it is recorded only if this
        // finger got it.
        if (s->SelectingFinger() == finger.Index()) held.emplace_back(s);
    }
}

void TouchSelector::FingerUp(const Finger& finger) {
    // Deselect runs handlers, which could change the held list, so entries are moved out first and
    // deselected afterwards. References to destroyed selectables are dropped on the way.
    std::vector<Ref<TouchSelectable>> lifted;
    std::erase_if(held, [&](const Ref<TouchSelectable>& s) {
        if (s && s->SelectingFinger() != finger.Index()) return false;
        if (s) lifted.push_back(s);
        return true;
    });
    for (auto& s : lifted)
        if (s) s->Deselect();
}

} // namespace engine
