/*
 * Keeps the enabled virtual cameras and brains and steps them once per camera-rig phase. Step
 * updates the cameras first, so brains read states from the same frame. The lists hold plain
 * pointers, so whatever registers must unregister before it is destroyed.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"

namespace engine {

CameraRig::CameraRig() : hook(FramePhase::CameraRig, [this] { Step(); }) {}

CameraRig& CameraRig::Current() {
    return Engine::Current().Get<CameraRig>();
}

CameraRig* CameraRig::Existing() {
    return Engine::Find<CameraRig>();
}

VirtualCamera* CameraRig::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras) {
        // Serials are unique, so ties in priority always resolve: with priorities 10, 10 and 5,
        // the later enabled of the two tens wins.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->EnableSerial() > best->EnableSerial()))
            best = camera;
    }
    return best;
}

void CameraRig::Register(VirtualCamera& camera) {
    // Registering again moves the camera to the end with a fresh serial instead of listing it
    // twice.
    Unregister(camera);
    camera.enableSerial = nextSerial++;
    cameras.push_back(&camera);
}

void CameraRig::Unregister(const VirtualCamera& camera) {
    std::erase(cameras, &camera);
}

void CameraRig::Register(CameraBrain& brain) {
    Unregister(brain);
    brains.push_back(&brain);
}

void CameraRig::Unregister(const CameraBrain& brain) {
    std::erase(brains, &brain);
}

void CameraRig::Step() {
    const float dt = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Copies: a handler of a brain's activation event may enable, disable or destroy cameras.
    const std::vector<VirtualCamera*> frameCameras = cameras;
    // Compares pointers only, so a camera that has left the list is skipped without being
    // dereferenced.
    for (VirtualCamera* camera : frameCameras)
        if (std::find(cameras.begin(), cameras.end(), camera) != cameras.end()) camera->UpdateCameraState(dt);
    const std::vector<CameraBrain*> frameBrains = brains;
    // The live camera is looked up anew for each brain, as an earlier brain's handler may have
    // changed it.
    for (CameraBrain* brain : frameBrains)
        if (std::find(brains.begin(), brains.end(), brain) != brains.end())
            brain->Step(LiveCamera(), dt, unscaled);
}

} // namespace engine
