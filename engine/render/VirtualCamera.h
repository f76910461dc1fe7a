#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/CameraState.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine {

// A camera placement that a CameraBrain on a real camera can take over. Of the enabled virtual cameras
// the live one is the one with the highest priority; among equals the one enabled most recently (so
// enabling a camera, or disabling and enabling it again, puts it ahead of its equals).
//
// Each frame's camera-rig phase (after LateUpdate) works out its state:
//   position  the FollowBody on the same object, when there is one and a follow target, places it
//             relative to the target; otherwise the object's own transform position;
//   rotation  looks at the look-at target when there is one; otherwise the transform's rotation;
//   noise     a MultiChannelNoise on the same object shakes the final state (not the transform).
// When the body or look-at moved it, the object's transform is moved too, so it shows where the camera
// stands. Disabled cameras keep their last state.
class VirtualCamera : public Behaviour {
public:
    VirtualCamera();
    ~VirtualCamera() override;

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }

    Transform* Follow() const { return follow.Get(); }
    void SetFollow(Transform* target) { follow = target; }
    Transform* LookAt() const { return lookAt.Get(); }
    void SetLookAt(Transform* target) { lookAt = target; }

    LensSettings& Lens() { return lens; }
    const LensSettings& Lens() const { return lens; }
    void SetLens(const LensSettings& value) { lens = value; }
    float FieldOfView() const { return lens.fieldOfView; }
    void SetFieldOfView(float degrees) { lens.fieldOfView = degrees; }

    // As of the last camera-rig phase (or the enable, before the first).
    const CameraState& State() const { return state; }
    // Live in some brain: its active camera, or the one a running blend leaves.
    bool IsLive() const;
    // Order of the last enable among all virtual cameras of the engine; larger is more recent.
    uint64_t EnableSerial() const { return enableSerial; }

    // The next update places the camera without damping (after a jump of the target).
    void InvalidatePreviousState() { previousStateValid = false; }

    // The rig phase: works out the state for this frame.
    void UpdateCameraState(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    LensSettings lens;
    CameraState state;
    bool previousStateValid = false;
    uint64_t enableSerial = 0;
};

} // namespace engine
