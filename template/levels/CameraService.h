#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/MultiChannelNoise.h"
#include "engine/render/NoiseProfile.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Routine.h"
#include "template/foundation/BaseService.h"
#include "template/levels/GameState.h"

namespace templ {

// Owns the game's cameras: the main and UI cameras found by tag, one virtual camera per game state
// (Ready, Playing, Won, Failed) switched with the state, the UI camera stacked on the main camera as an
// overlay, and a fading punch and a manual shake through the rig's camera noise. Saves nothing.
class CameraService : public BaseService<CameraService> {
public:
    static constexpr bool kOnePerObject = true;

    // Scene data; any state camera may be left unset.
    engine::Ref<engine::VirtualCamera> gameReadyVirtualCamera;
    engine::Ref<engine::VirtualCamera> gamePlayingVirtualCamera;
    engine::Ref<engine::VirtualCamera> gameWonVirtualCamera;
    engine::Ref<engine::VirtualCamera> gameFailedVirtualCamera;
    engine::Ref<engine::NoiseProfile> noiseSettings;
    bool setUICameraAsOverlay = true;
    bool listenForGameStates = true;
    bool setGameReadyCamAtStart = true;

    engine::VirtualCamera* GameReadyVirtualCamera() const { return gameReadyVirtualCamera.Get(); }
    engine::VirtualCamera* GamePlayingVirtualCamera() const { return gamePlayingVirtualCamera.Get(); }
    engine::VirtualCamera* GameWonVirtualCamera() const { return gameWonVirtualCamera.Get(); }
    engine::VirtualCamera* GameFailedVirtualCamera() const { return gameFailedVirtualCamera.Get(); }
    engine::VirtualCamera* ActiveVirtualCamera() const { return activeVirtualCamera.Get(); }

    // The camera of the object tagged "UICamera" / "MainCamera", cached while it lives.
    engine::Camera* UICamera();
    void SetUICamera(engine::Camera* camera) { uiCamera = camera; }
    engine::Camera* MainCamera();
    void SetMainCamera(engine::Camera* camera) { mainCamera = camera; }
    // The rig brain on the main camera, cached while it lives.
    engine::CameraBrain* MainCameraBrain();
    void SetMainCameraBrain(engine::CameraBrain* brain) { mainCameraBrain = brain; }

    // Disables the four state cameras and enables the target; a missing target changes nothing.
    void SetVirtualCamera(engine::VirtualCamera* targetVirtualCamera);
    void SetOverlayCamera(engine::Camera* camera = nullptr, bool clearOverlayCameras = false);

    void LevelLoaded() { SetVirtualCamera(GameReadyVirtualCamera()); }
    void LevelWon() { SetVirtualCamera(GameWonVirtualCamera()); }
    void LevelFailed() { SetVirtualCamera(GameFailedVirtualCamera()); }
    void StepStarted(engine::VirtualCamera* virtualCamera = nullptr) {
        SetVirtualCamera(virtualCamera ? virtualCamera : GamePlayingVirtualCamera());
    }

    // Shakes the given camera (else the brain's live one) with gains fading from 1 to 0 over the duration.
    void Punch(float duration = 0.5f, engine::VirtualCamera* cam = nullptr,
               engine::NoiseProfile* noise = nullptr);
    // Shakes until StopShake; a running shake is stopped first.
    void StartShake(engine::VirtualCamera* cam = nullptr, engine::NoiseProfile* noise = nullptr);
    void StopShake();
    void SetShakeSettings(std::optional<float> amplitudeGain = std::nullopt,
                          std::optional<float> frequencyGain = std::nullopt);
    engine::VirtualCamera* CurrentlyShakingCam() const { return currentlyShakingCam.Get(); }

    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameState state);
    engine::VirtualCamera* LiveCamera();
    static engine::MultiChannelNoise& NoiseOf(engine::VirtualCamera& cam);
    engine::Routine ShakeActiveCamera(engine::Ref<engine::VirtualCamera> cam,
                                      engine::Ref<engine::NoiseProfile> noise, float duration);

    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::VirtualCamera> activeVirtualCamera;
    engine::Ref<engine::VirtualCamera> currentlyShakingCam;
    engine::Ref<engine::MultiChannelNoise> currentShakeChannel;
    engine::Ref<engine::CameraBrain> mainCameraBrain;
    engine::Subscription gameStateSubscription;
};

} // namespace templ
