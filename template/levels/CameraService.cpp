/*
 * Points the game at one virtual camera at a time and drives the noise that shakes it. State
 * changes arrive through the subscription made in OnEnable, and Initialize applies the state that
 * already holds by calling the same handler. The handler and the level methods all end in
 * SetVirtualCamera. Punch runs as a coroutine that fades itself out, while StartShake holds its
 * noise until StopShake; both write to the single noise component that NoiseOf finds or adds on
 * the camera.
 */
#include "template/levels/CameraService.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "template/levels/GameService.h"

namespace templ {

namespace {

engine::Camera* TaggedCamera(const std::string& tag) {
    engine::GameObject* go = engine::GameObject::FindWithTag(tag);
    return go ? go->GetComponent<engine::Camera>() : nullptr;
}

} // namespace

engine::Camera* CameraService::UICamera() {
    // A failed search leaves the reference empty, so the tag is looked up again on the next call
    // until a camera turns up.
    if (!uiCamera) uiCamera = TaggedCamera("UICamera");
    return uiCamera.Get();
}

engine::Camera* CameraService::MainCamera() {
    if (!mainCamera) mainCamera = TaggedCamera("MainCamera");
    return mainCamera.Get();
}

engine::CameraBrain* CameraService::MainCameraBrain() {
    if (!mainCameraBrain) {
        engine::Camera* main = MainCamera();
        mainCameraBrain = main ? main->GetComponent<engine::CameraBrain>() : nullptr;
    }
    return mainCameraBrain.Get();
}

void CameraService::Initialize() {
    BaseService::Initialize();
    if (setGameReadyCamAtStart) SetVirtualCamera(GameReadyVirtualCamera());
    if (setUICameraAsOverlay) SetOverlayCamera(UICamera(), false);
    // A subscription only hears later changes, so the current state is applied by hand. It comes
    // last, so Playing replaces the ready camera set above, while Paused leaves it in place.
    if (GameService* game = Zuvo::GetService<GameService>()) OnGameStateChanged(game->CurrentGameState());
}

void CameraService::OnEnable() {
    if (!listenForGameStates) return;
    if (GameService* game = Zuvo::GetService<GameService>())
        gameStateSubscription =
            game->OnGameStateChanged.Subscribe(*this, [this](GameState state) { OnGameStateChanged(state); });
}

void CameraService::OnDisable() {
    gameStateSubscription.Reset();
}

void CameraService::OnGameStateChanged(GameState state) {
    switch (state) {
    case GameState::Ready:
        SetVirtualCamera(GameReadyVirtualCamera());
        break;
    case GameState::Playing:
        SetVirtualCamera(GamePlayingVirtualCamera());
        break;
    case GameState::Won:
        SetVirtualCamera(GameWonVirtualCamera());
        break;
    case GameState::Failed:
        SetVirtualCamera(GameFailedVirtualCamera());
        break;
    // These two states keep whichever camera is already on.
    case GameState::Paused:
    case GameState::Skipped:
        break;
    }
}

void CameraService::SetVirtualCamera(engine::VirtualCamera* targetVirtualCamera) {
    // Must stay ahead of the loop: otherwise an unset state camera would switch all four off and
    // put nothing in their place.
    if (!targetVirtualCamera || !targetVirtualCamera->IsAlive()) return;
    for (auto* cam : {GameReadyVirtualCamera(), GamePlayingVirtualCamera(), GameWonVirtualCamera(),
                      GameFailedVirtualCamera()})
        if (cam) cam->SetEnabled(false);
    targetVirtualCamera->SetEnabled(true);
    activeVirtualCamera = targetVirtualCamera;
}

void CameraService::SetOverlayCamera(engine::Camera* camera, bool clearOverlayCameras) {
    if (!camera) camera = UICamera();
    engine::Camera* main = MainCamera();
    if (!main) {
        engine::Log::Warning("There is no main camera to stack an overlay camera on.", this);
        return;
    }
    // Clearing comes before the contains test, so a camera that was in the old stack is added
    // back. Without clearing, the test keeps the camera from being stacked twice.
    if (clearOverlayCameras) main->ClearStack();
    if (camera && !main->StackContains(camera)) main->AddToStack(camera);
}

engine::VirtualCamera* CameraService::LiveCamera() {
    engine::CameraBrain* brain = MainCameraBrain();
    return brain ? brain->ActiveVirtualCamera() : nullptr;
}

engine::MultiChannelNoise& CameraService::NoiseOf(engine::VirtualCamera& cam) {
    if (auto* noise = cam.GetComponent<engine::MultiChannelNoise>()) return *noise;
    return cam.GetGameObject().AddComponent<engine::MultiChannelNoise>();
}

void CameraService::Punch(float duration, engine::VirtualCamera* cam, engine::NoiseProfile* noise) {
    if (!cam) cam = LiveCamera();
    if (!cam) {
        engine::Log::Warning("There is no camera to punch.", this);
        return;
    }
    // The coroutine takes its camera and profile as references rather than raw pointers, because
    // it outlives this call and either object may be destroyed between frames.
    StartCoroutine(ShakeActiveCamera(cam, noise ? noise : noiseSettings.Get(), duration));
}

engine::Routine CameraService::ShakeActiveCamera(engine::Ref<engine::VirtualCamera> cam,
                                                 engine::Ref<engine::NoiseProfile> noise, float duration) {
    if (!cam) co_return;
    engine::Ref<engine::MultiChannelNoise> channel = &NoiseOf(*cam);
    channel->SetProfile(noise.Get());
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        // With a duration of 0.5, an elapsed time of 0.1 gives a gain of 0.8, and 0.6 is clamped
        // to give 0 rather than a negative gain. A duration of zero or less never enters the loop,
        // so the division is not reached.
        const float gain = 1.0f - std::min(elapsed / duration, 1.0f);
        if (!channel) co_return;
        channel->SetAmplitudeGain(gain);
        channel->SetFrequencyGain(gain);
        co_await engine::NextFrame{};
    }
    if (!channel) co_return;
    // The fade ends near gain 0, so the gains go back to 1; otherwise a profile set later without
    // its own gains would stay almost still.
    channel->SetProfile(nullptr);
    channel->SetAmplitudeGain(1.0f);
    channel->SetFrequencyGain(1.0f);
}

void CameraService::StartShake(engine::VirtualCamera* cam, engine::NoiseProfile* noise) {
    // Stopping first takes the profile off the previous camera, which the new shake may not touch.
    // If no camera is found below, the old shake stays stopped.
    if (currentlyShakingCam) StopShake();
    if (!cam) cam = LiveCamera();
    if (!cam) {
        engine::Log::Warning("There is no camera to shake.", this);
        return;
    }
    currentlyShakingCam = cam;
    engine::MultiChannelNoise& channel = NoiseOf(*cam);
    currentShakeChannel = &channel;
    channel.SetProfile(noise ? noise : noiseSettings.Get());
    channel.SetAmplitudeGain(1.0f);
    channel.SetFrequencyGain(1.0f);
}

void CameraService::StopShake() {
    if (!currentlyShakingCam) {
        engine::Log::Debug("There is no active shaking cam");
        return;
    }
    // The component can be gone while its camera still lives, hence its own test. Clearing the
    // camera reference is what marks the shake as over.
    if (currentShakeChannel) currentShakeChannel->SetProfile(nullptr);
    currentlyShakingCam = nullptr;
}

void CameraService::SetShakeSettings(std::optional<float> amplitudeGain, std::optional<float> frequencyGain) {
    if (!currentlyShakingCam || !currentShakeChannel) {
        engine::Log::Error("There is no active shaking cam");
        return;
    }
    // An empty optional leaves its gain alone: passing only 0.5 changes the amplitude and keeps
    // the frequency.
    if (amplitudeGain) currentShakeChannel->SetAmplitudeGain(*amplitudeGain);
    if (frequencyGain) currentShakeChannel->SetFrequencyGain(*frequencyGain);
}

} // namespace templ
