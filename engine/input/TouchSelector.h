#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class Finger;
class TouchSelectable;

// Picks with fingers while enabled: a finger going down (not over UI) selects the selectable of the nearest
// collider under it, found through the camera's ray (the main camera unless set); the selectable is the
// first enabled one on the collider's object or a parent. Lifting the finger deselects what it selected.
class TouchSelector : public Behaviour {
public:
    Camera* GetCamera() const { return camera.Get(); }
    void SetCamera(Camera* value) { camera = value; }
    int LayerMask() const { return layerMask; }
    void SetLayerMask(int value) { layerMask = value; }

    // The selectable under the finger and the hit that found it; null when none.
    static TouchSelectable* Pick(const Finger& finger, const Camera* camera, int layerMask,
                                 RaycastHit* hit = nullptr);
    // The enabled selectable on the object or its nearest parent carrying one.
    static TouchSelectable* SelectableOf(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    void FingerDown(const Finger& finger);
    void FingerUp(const Finger& finger);

    Ref<Camera> camera;
    int layerMask = Physics::DefaultRaycastLayers;
    Subscription down;
    Subscription up;
    std::vector<Ref<TouchSelectable>> held; // selected by this selector's fingers
};

} // namespace engine
