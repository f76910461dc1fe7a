/*
 * Tests how a camera service follows the game state, stacks the UI camera and runs noise effects
 * on virtual cameras. The fixture first creates the game service and both tagged cameras;
 * MakeService then sets a state and activates a fully wired camera service. From there the tests
 * change the state or call the service, and read the result from the virtual cameras, the brain,
 * the noise channel or the log. A frame has to run before the brain reports a newly enabled
 * camera.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "template/levels/CameraService.h"
#include "template/levels/CanvasCameraHandler.h"

using namespace levels_test;
using templ::GameState;

namespace {

// A main camera with a brain, a UI camera, the game service and a camera service with its four state
// cameras, made the way a scene builds them.
class Cameras : public LevelFlowTest {
protected:
    // The base fixture and the locator come first, since the game service is created on top of
    // them. The tags are set before the camera components are added.
    void SetUp() override {
        LevelFlowTest::SetUp();
        MakeLocatorAndSaves();
        game = &engine::GameObject::Create("GameService").AddComponent<templ::GameService>();
        auto& mainGo = engine::GameObject::Create("Main Camera");
        mainGo.SetTag("MainCamera");
        mainCamera = &mainGo.AddComponent<engine::Camera>();
        brain = &mainGo.AddComponent<engine::CameraBrain>();
        auto& uiGo = engine::GameObject::Create("UI Camera");
        uiGo.SetTag("UICamera");
        uiCamera = &uiGo.AddComponent<engine::Camera>();
        noise = std::make_unique<engine::NoiseProfile>("Noise");
        // One entry on the x axis keeps the profile from being empty.
        noise->position.x.push_back({1.0f, 0.5f});
    }
    // The state is assigned before the service exists, so the service has to read it when it
    // starts and cannot rely on a notification.
    templ::CameraService& MakeService(GameState stateAtStart = GameState::Ready) {
        game->SetCurrentGameState(stateAtStart);
        auto& go = engine::GameObject::Create("CameraService");
        // The object stays inactive until the four slots and the noise profile are filled, because
        // the service uses them on activation.
        go.SetActive(false);
        auto& service = go.AddComponent<templ::CameraService>();
        const char* names[] = {"Ready", "Playing", "Won", "Failed"};
        engine::Ref<engine::VirtualCamera>* slots[] = {
            &service.gameReadyVirtualCamera, &service.gamePlayingVirtualCamera, &service.gameWonVirtualCamera,
            &service.gameFailedVirtualCamera};
        for (int i = 0; i < 4; ++i) {
            auto& cam = engine::GameObject::Create(names[i], &go.GetTransform())
                            .AddComponent<engine::VirtualCamera>();
            // Ready and Playing get 10, Won and Failed 30, so the state changes also cross between
            // priorities.
            cam.SetPriority(i < 2 ? 10 : 30);
            *slots[i] = &cam;
        }
        service.noiseSettings = noise.get();
        go.SetActive(true);
        return service;
    }
    // Returns the names in the order Ready, Playing, Won, Failed. The slots must be filled, as
    // MakeService does; they are not checked for null.
    static std::vector<std::string> Enabled(templ::CameraService& service) {
        std::vector<std::string> names;
        for (auto* cam : {service.GameReadyVirtualCamera(), service.GamePlayingVirtualCamera(),
                          service.GameWonVirtualCamera(), service.GameFailedVirtualCamera()})
            if (cam->Enabled()) names.push_back(cam->GetGameObject().Name());
        return names;
    }

    templ::GameService* game = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    std::unique_ptr<engine::NoiseProfile> noise;
};

} // namespace

TEST_F(Cameras, EachStateEnablesItsCameraAndPausedOrSkippedKeepThePrevious) {
    auto& service = MakeService();
    struct Step {
        GameState state;
        const char* live;
    };
    // Covers a repeated state, the two states that have no camera of their own, and a final return
    // from priority 30 to priority 10. Paused is expected to keep Playing live, and Skipped to
    // keep Won.
    const std::vector<Step> steps = {{GameState::Playing, "Playing"}, {GameState::Playing, "Playing"},
                                     {GameState::Paused, "Playing"},  {GameState::Won, "Won"},
                                     {GameState::Skipped, "Won"},     {GameState::Failed, "Failed"},
                                     {GameState::Ready, "Ready"}};
    for (const auto& step : steps) {
        game->SetCurrentGameState(step.state);
        Eng().RunFrames(1);
        SCOPED_TRACE(static_cast<int>(step.state));
        // The whole list is compared, so a previous camera left enabled would fail here even if
        // the right one were live.
        EXPECT_EQ(Enabled(service), (std::vector<std::string>{step.live}));
        EXPECT_EQ(service.ActiveVirtualCamera()->GetGameObject().Name(), step.live);
        EXPECT_EQ(brain->ActiveVirtualCamera()->GetGameObject().Name(), step.live);
    }
}

TEST_F(Cameras, StartUsesTheCurrentStateAndStacksTheUiCameraOnce) {
    auto& service = MakeService(GameState::Won);
    // No frame has run yet: activation alone has selected the camera and stacked the UI camera.
    EXPECT_EQ(Enabled(service), (std::vector<std::string>{"Won"}));
    EXPECT_EQ(mainCamera->CameraStack(), (std::vector<engine::Camera*>{uiCamera}));
    // Adding a camera that is already stacked must not create a second entry.
    service.SetOverlayCamera(uiCamera);
    EXPECT_EQ(mainCamera->CameraStack(), (std::vector<engine::Camera*>{uiCamera}));
    auto& other = engine::GameObject::Create("Other").AddComponent<engine::Camera>();
    service.SetOverlayCamera(&other);
    // The extra argument clears the stack first; the other camera from the line before is gone
    // afterwards.
    service.SetOverlayCamera(uiCamera, true);
    EXPECT_EQ(mainCamera->CameraStack(), (std::vector<engine::Camera*>{uiCamera}));
    EXPECT_EQ(service.MainCameraBrain(), brain);
}

TEST_F(Cameras, DisabledServiceStopsFollowingTheState) {
    auto& service = MakeService();
    service.SetEnabled(false);
    game->SetCurrentGameState(GameState::Won);
    // No further notification arrives once the service is disabled, so the camera chosen at its
    // start stays enabled.
    EXPECT_EQ(Enabled(service), (std::vector<std::string>{"Ready"}));
}

TEST_F(Cameras, MiniGameCameraStaysEnabledBesideTheStateCameras) {
    auto& service = MakeService();
    auto& closeUp = engine::GameObject::Create("CloseUp").AddComponent<engine::VirtualCamera>();
    // Starts disabled to show that SetVirtualCamera enables the camera it is given.
    closeUp.SetEnabled(false);
    service.SetVirtualCamera(&closeUp);
    service.SetVirtualCamera(service.GamePlayingVirtualCamera());
    // A state camera would be disabled by the switch to Playing, but a camera from outside the
    // four slots is left alone.
    EXPECT_TRUE(closeUp.Enabled());
    // Null is ignored and the active camera stays as it was.
    service.SetVirtualCamera(nullptr);
    EXPECT_EQ(service.ActiveVirtualCamera(), service.GamePlayingVirtualCamera());
}

TEST_F(Cameras, PunchFadesBothGainsAndLeavesTheCameraWithoutNoise) {
    auto& service = MakeService();
    // Lets the brain pick its live camera, which is the one that Punch shakes.
    Eng().RunFrames(1);
    engine::VirtualCamera* live = brain->ActiveVirtualCamera();
    ASSERT_NE(live, nullptr);
    service.Punch();
    auto* channel = live->GetComponent<engine::MultiChannelNoise>();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->Profile(), noise.get());
    std::vector<float> gains;
    // Samples once per frame until the profile is removed. The limit of 40 ends the loop if the
    // fade never finishes, and the profile check further down then fails.
    for (int i = 0; i < 40 && channel->Profile(); ++i) {
        gains.push_back(channel->AmplitudeGain());
        EXPECT_FLOAT_EQ(channel->AmplitudeGain(), channel->FrequencyGain());
        Eng().RunFrames(1);
    }
    ASSERT_GE(gains.size(), 25u);
    // Sorted when read backwards means that the gain never rises from one frame to the next; equal
    // neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(gains.rbegin(), gains.rend()));
    EXPECT_LT(gains.back(), 0.1f);
    EXPECT_EQ(channel->Profile(), nullptr);
    // Both gains return to 1 after the fade, so a later effect does not inherit the faded values.
    EXPECT_EQ(channel->AmplitudeGain(), 1.0f);
    EXPECT_EQ(channel->FrequencyGain(), 1.0f);
}

TEST_F(Cameras, NewShakeStopsTheRunningOneAndSettingsNeedAShake) {
    auto& service = MakeService();
    auto* first = service.GameReadyVirtualCamera();
    auto* second = service.GameWonVirtualCamera();
    service.StartShake(first);
    EXPECT_EQ(first->GetComponent<engine::MultiChannelNoise>()->Profile(), noise.get());
    service.SetShakeSettings(0.25f, std::nullopt);
    EXPECT_EQ(first->GetComponent<engine::MultiChannelNoise>()->AmplitudeGain(), 0.25f);
    // Starting on another camera takes the profile off the first one, so one camera shakes at a
    // time.
    service.StartShake(second);
    EXPECT_EQ(first->GetComponent<engine::MultiChannelNoise>()->Profile(), nullptr);
    EXPECT_EQ(service.CurrentlyShakingCam(), second);
    service.StopShake();
    EXPECT_EQ(second->GetComponent<engine::MultiChannelNoise>()->Profile(), nullptr);
    // The second stop finds nothing to stop and logs an error instead of failing.
    service.StopShake();
    EXPECT_EQ(log.Count("There is no active shaking cam"), 1);
    // Settings without a running shake are dropped silently: the error list still holds the one
    // line from the extra stop.
    service.SetShakeSettings(1.0f, 1.0f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"There is no active shaking cam"}));
}

TEST_F(Cameras, EffectsWithoutAnyCameraAreSkippedWithALine) {
    auto& service = MakeService();
    // This removes the main camera together with its brain. The four state cameras still exist,
    // but without a brain there is no live one to use.
    engine::DestroyImmediate(brain->GetGameObject());
    service.Punch();
    service.StartShake();
    // The extra frames would reveal an effect that starts late.
    Eng().RunFrames(2);
    EXPECT_EQ(log.Count("There is no camera to punch."), 1);
    EXPECT_EQ(log.Count("There is no camera to shake."), 1);
    EXPECT_EQ(service.CurrentlyShakingCam(), nullptr);
}

TEST_F(Cameras, CanvasGetsTheUiCameraWithOrWithoutTheService) {
    for (bool withService : {true, false}) {
        SCOPED_TRACE(withService);
        if (withService) MakeService();
        auto& go = engine::GameObjectUi::Create(withService ? "WithService" : "Alone");
        go.SetActive(false);
        auto& canvas = go.AddComponent<engine::Canvas>();
        // The handler joins the canvas on an inactive object, so both are present when it wakes
        // and assigns the camera.
        go.AddComponent<templ::CanvasCameraHandler>();
        go.SetActive(true);
        EXPECT_EQ(canvas.WorldCamera(), uiCamera);
    }
}
