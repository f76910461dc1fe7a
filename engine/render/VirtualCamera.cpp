/*
 * Works out where one virtual camera stands each rig phase and keeps the result as its state.
 * Enabling registers it with the rig and seeds the state from the transform; each update then
 * feeds the last raw position into the body's solve, aims from the solved position and adds noise
 * last. The raw values stay free of noise, so a shake never leaks into the next solve.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Quaternions.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraRig.h"
#include "engine/render/FollowBody.h"
#include "engine/render/MultiChannelNoise.h"
#include "engine/scene/GameObject.h"

namespace engine {

VirtualCamera::VirtualCamera() = default;

VirtualCamera::~VirtualCamera() {
    // The world tears down without OnDisable; leave no dangling entry.
    if (CameraRig* rig = CameraRig::Existing()) rig->Unregister(*this);
}

void VirtualCamera::OnEnable() {
    // The state kept from before a disable is stale, so the first solve must not damp from it.
    previousStateValid = false;
    CameraRig::Current().Register(*this);
    // Readable before the first rig phase: where the object stands.
    const Transform& t = GetTransform();
    state.rawPosition = state.position = t.Position();
    state.rawRotation = state.rotation = t.Rotation();
    state.lens = lens;
}

void VirtualCamera::OnDisable() {
    if (CameraRig* rig = CameraRig::Existing()) rig->Unregister(*this);
}

bool VirtualCamera::IsLive() const {
    CameraRig* rig = CameraRig::Existing();
    if (!rig) return false;
    for (const CameraBrain* brain : rig->Brains())
        if (brain->IsLive(this)) return true;
    return false;
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    Transform& t = GetTransform();
    glm::vec3 position = t.Position();
    glm::quat rotation = t.Rotation();
    bool moved = false;

    FollowBody* body = GetComponent<FollowBody>();
    if (Transform* target = follow.Get(); body && target) {
        position = body->Solve(*target, state.rawPosition, previousStateValid, deltaTime);
        moved = true;
    }
    if (Transform* target = lookAt.Get()) {
        const glm::vec3 direction = target->Position() - position;
        // A target within 1e-5 of the camera gives no usable direction; the rotation then stays
        // the transform's.
        if (glm::length(direction) > 1e-5f) {
            rotation = Quaternions::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f));
            moved = true;
        }
    }
    // Written before dutch and noise are applied. Without a look-at target the next update reads
    // this rotation back, so a dutch of 5 stored here could grow to 10, then 15.
    if (moved) t.SetPositionAndRotation(position, rotation);
    if (lens.dutch != 0.0f)
        rotation = rotation * Quaternions::AngleAxis(lens.dutch, glm::vec3(0.0f, 0.0f, 1.0f));

    state.rawPosition = position;
    state.rawRotation = rotation;
    state.lens = lens;
    if (MultiChannelNoise* noise = GetComponent<MultiChannelNoise>()) {
        noise->Advance(deltaTime);
        // The rotation has no noise yet, so the offset follows the camera's own axes, dutch
        // included.
        position += rotation * noise->PositionOffset();
        rotation = rotation * noise->RotationOffset();
    }
    state.position = position;
    state.rotation = rotation;
    previousStateValid = true;
}

} // namespace engine
