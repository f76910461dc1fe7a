/*
 * Boots the framework against simulated services and checks the order, timing and side effects of
 * its start-up chain up to the hand-over to the game scene. A typical test creates a StartupRun,
 * adjusts settings or simulated answers, calls Boot, runs game time and then reads the records,
 * increments and log lines collected on the way. The adjustments have to precede Boot, which
 * registers a copy of the settings and loads the boot scene. Later steps are timed from the
 * handler's first frame, so several tests run one frame before noting the start time.
 */
#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedProgressionAnalytics.h"
#include "engine/platform/SimulatedRemoteConfig.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Find.h"
#include "framework/consent/AppTrackingService.h"
#include "framework/consent/PopupGDPR.h"
#include "framework/startup/StartupTest.h"
#include "framework/startup/UIHandler.h"
#include "framework/startup/UpdatePopup.h"
#include "framework/startup/ZuvoFramework.h"
#include "framework/startup/ZuvoFrameworkData.h"
#include "framework/startup/ZuvoFrameworkHandler.h"

using namespace framework;
using framework::testing::FullRecordOrder;
using framework::testing::StartupRun;

namespace {

TEST(StartupChainTest, PassingRunSendsEveryRecordInOrderFillsTheBarAndHandsOverToTheGameScene) {
    StartupRun run;
    run.Boot();
    // Five seconds cover the whole chain, including the 1.75 s the load waits for the loading view
    // and the frames it waits after loading.
    run.engine.RunFor(5.0);

    EXPECT_EQ(run.Texts(), FullRecordOrder);
    EXPECT_EQ(run.Find("Complete tracking")->statusValue, "NotDetermined");
    ASSERT_EQ(run.progress.size(), 3u);
    // The three increments add up to 0.4 only; the rest of the loading display comes from the
    // scene operation, which is counted separately.
    EXPECT_FLOAT_EQ(std::accumulate(run.progress.begin(), run.progress.end(), 0.0f), 0.4f);
    EXPECT_FLOAT_EQ(run.progress[0], 0.2f);
    EXPECT_EQ(run.sceneOperations, 1);
    // The load waits for the loading view: 0.25 s of fade and 1.5 s more.
    EXPECT_GE(run.Find("Start sceneload")->time, 1.75);

    EXPECT_TRUE(engine::SceneManager::IsLoaded(StartupRun::GameScene));
    EXPECT_FALSE(engine::SceneManager::IsLoaded(ZuvoMainScene::Name));
    ASSERT_TRUE(ZuvoFrameworkHandler::HasInstance());
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    // Living in the persistent scene is what keeps the handler alive when the boot scene is
    // unloaded.
    EXPECT_EQ(handler->GetGameObject().GetScene(), &engine::SceneManager::PersistentScene());
    EXPECT_TRUE(handler->IsInitialized());
    EXPECT_FALSE(ZuvoFrameworkData::IsNewUser());
    // The services outlive the boot scene that bound them.
    ASSERT_NE(handler->AdsService(), nullptr);
    EXPECT_TRUE(handler->AdsService()->IsSdkInitialized());
    EXPECT_EQ(handler->AdsService()->AppliedConsent(), std::optional<bool>(true));
    EXPECT_EQ(handler->FrameworkSettings()->SceneToLoadOnReady, StartupRun::GameScene);
}

TEST(StartupChainTest, RemoteStepCompletesOnTheFetchOrAfterFourSeconds) {
    struct Case {
        double fetchSeconds;
        double completeAt; // game seconds after the handler's first frame
    };
    // The dependency check answers after 0.3 s, then the fetch is asked for.
    for (const Case& c : {Case{1.0, 1.3}, Case{6.0, 4.0}}) {
        StartupRun run;
        engine::Sdk::SimulatedRemoteConfigService().FetchAnswers().Push(
            engine::SimulatedAnswer::Succeed(c.fetchSeconds));
        run.Boot();
        run.engine.RunFrames(1);
        const double start = engine::Time::Elapsed();
        // Ten seconds run well past 6.3 s, so the late fetch really does arrive and has its chance
        // to disturb the finished chain.
        run.engine.RunFor(10.0);
        const auto* complete = run.Find("Complete remotefetch");
        ASSERT_NE(complete, nullptr) << c.fetchSeconds;
        EXPECT_NEAR(complete->time - start, c.completeAt, 0.05) << c.fetchSeconds;
        // A fetch that comes after the time-out does not run the chain again.
        EXPECT_EQ(run.Texts(), FullRecordOrder) << c.fetchSeconds;
    }
}

// The start record is sent when the dependency check answers, not when the step begins. With a 6 s
// check the 4 s limit has already moved the chain on, and the record trails behind everything
// else.
TEST(StartupChainTest, DependencyCheckAnsweringAfterTheTimeOutSendsItsStartRecordLast) {
    StartupRun run;
    engine::Sdk::SimulatedRemoteConfigService().DependencyAnswers().Push(
        engine::SimulatedAnswer::Succeed(6.0));
    run.Boot();
    run.engine.RunFor(5.5);
    EXPECT_EQ(run.Find("Start remotefetch"), nullptr);
    ASSERT_NE(run.Find("Complete sceneload"), nullptr) << "the chain went on after the time-out";
    // Takes the run to about 7.5 s, past the late answer at 6 s.
    run.engine.RunFor(2.0);
    // Drops the leading "Start remotefetch" so that it can be expected at the end instead.
    std::vector<std::string> expected(FullRecordOrder.begin() + 1, FullRecordOrder.end());
    expected.push_back("Start remotefetch");
    EXPECT_EQ(run.Texts(), expected);
}

// Neither service ever answers, so only the time-outs move the chain: 4 s for the remote step,
// then 8 s for the ads, which puts the end of the ad step at 12 s.
TEST(StartupChainTest, SilentRemoteConfigurationAndSilentAdSdkStillLetTheGameStart) {
    StartupRun run;
    auto& remote = engine::Sdk::SimulatedRemoteConfigService();
    remote.DependencyAnswers().SetStanding(engine::SimulatedAnswer::Never());
    remote.FetchAnswers().SetStanding(engine::SimulatedAnswer::Never());
    engine::Sdk::SimulatedAds().InitAnswers().SetStanding(engine::SimulatedAnswer::Never());
    run.Boot();
    run.engine.RunFrames(1);
    const double start = engine::Time::Elapsed();
    // Two seconds beyond the 12 s of time-outs leave room for the scene load; the loading view has
    // long been up by then.
    run.engine.RunFor(14.0);
    std::vector<std::string> expected(FullRecordOrder.begin() + 1, FullRecordOrder.end());
    EXPECT_EQ(run.Texts(), expected) << "no dependency check: no Start remotefetch";
    EXPECT_NEAR(run.Find("Complete remotefetch")->time - start, 4.0, 0.05);
    EXPECT_NEAR(run.Find("Complete adsinit")->time - start, 12.0, 0.05) << "the ad service's 8 s time-out";
    EXPECT_TRUE(engine::SceneManager::IsLoaded(StartupRun::GameScene));
}

TEST(StartupChainTest, VersionGateStopsAtTheUpdatePopupOnlyForANewerLatestVersion) {
    engine::Application::SetVersion("1.0.0");
    struct Case {
        std::string latest;
        bool stops;
    };
    // Covers a newer last part, a newer version written with fewer parts, an equal one, an older
    // one and an empty value. Only the first two stop the chain.
    for (const Case& c : {Case{"1.0.1", true}, Case{"2.0", true}, Case{"1.0.0", false}, Case{"0.9.9", false},
                          Case{"", false}}) {
        StartupRun run;
        engine::Application::SetVersion("1.0.0");
        engine::Sdk::SimulatedRemoteConfigService().SetRemoteValues(
            nlohmann::json{{"latestAppVersion", c.latest}});
        run.Boot();
        run.engine.RunFor(6.0);
        ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->StoppedAtVersionGate(), c.stops) << c.latest;
        auto* popup = engine::FindObjectOfType<UpdatePopup>();
        EXPECT_EQ(popup != nullptr, c.stops) << c.latest;
        // A stopped chain never starts the scene load, so the boot scene must still be there; in
        // the other cases it has been unloaded within the 6 s.
        EXPECT_EQ(engine::SceneManager::IsLoaded(ZuvoMainScene::Name), c.stops) << c.latest;
        EXPECT_EQ(run.Find("Start sceneload") == nullptr, c.stops) << c.latest;
        if (c.stops) {
            EXPECT_EQ(run.Texts(), (std::vector<std::string>{"Start remotefetch", "Complete remotefetch"}));
            // The first increment goes out before the gate stops the chain, so the bar has
            // received 0.2 and nothing more.
            EXPECT_EQ(run.progress, std::vector<float>{0.2f});
        }
    }
}

TEST(StartupChainTest, TrackingPromptSwitchedOffSendsNoTrackingStartRecord) {
    StartupRun run;
    // Has to happen before Boot, which hands the framework a copy of these settings; a later edit
    // to run.shipped would not reach it.
    ASSERT_TRUE(run.shipped.FromJson({{"shouldShowTrackingNew", false}}));
    run.Boot();
    run.engine.RunFor(5.0);
    std::vector<std::string> expected = FullRecordOrder;
    // Only the start record depends on the switch. The step still completes with "NotDetermined",
    // so the chain keeps its order.
    expected.erase(std::find(expected.begin(), expected.end(), "Start tracking"));
    EXPECT_EQ(run.Texts(), expected);
    EXPECT_EQ(run.Find("Complete tracking")->statusValue, "NotDetermined");
}

TEST(StartupChainTest, SceneLoadWaitsTenFramesAfterTheLoadThenCompletesAndUnloadsTheBootScene) {
    StartupRun run;
    // Minus one means the event was not seen. That keeps a missing load from passing as frame 0
    // and makes the later unload check fail if the boot scene never goes.
    long loadedFrame = -1;
    long bootUnloadedFrame = -1;
    // The returned subscription is held in a local so that it lasts through the run, and it is
    // destroyed before the counters its callback refers to.
    auto loaded =
        engine::SceneManager::SceneLoaded().Subscribe([&](engine::Scene& scene, engine::LoadSceneMode) {
            if (engine::Scene::NameFromPath(scene.Path()) == StartupRun::GameScene)
                loadedFrame = engine::Time::FrameCount();
        });
    auto unloaded = engine::SceneManager::SceneUnloaded().Subscribe([&](engine::Scene& scene) {
        if (engine::Scene::NameFromPath(scene.Path()) == ZuvoMainScene::Name)
            bootUnloadedFrame = engine::Time::FrameCount();
    });
    run.Boot();
    run.engine.RunFor(5.0);
    const auto* complete = run.Find("Complete sceneload");
    ASSERT_NE(complete, nullptr);
    ASSERT_GE(loadedFrame, 0);
    // Every scene reads loaded right after the wait, so the record follows without a further frame.
    EXPECT_EQ(complete->frame - loadedFrame, ZuvoFrameworkHandler::FramesAfterLoad);
    // The boot scene may go only after the completion record, so the unload has to fall on a
    // strictly later frame.
    EXPECT_GT(bootUnloadedFrame, complete->frame);
}

TEST(StartupChainTest, WithoutALoadingScreenTheLoadSaysSoAndDoesNotWait) {
    StartupRun run;
    run.Boot();
    // Removed before any frame runs, so the chain finds no loading screen when it reaches the
    // load.
    engine::DestroyImmediate(engine::FindObjectOfType<UIHandler>()->GetGameObject());
    run.engine.RunFor(5.0);
    EXPECT_EQ(run.log.Count("there is no loading screen"), 1);
    ASSERT_NE(run.Find("Complete sceneload"), nullptr);
    // With a loading screen the load could not start before 0.25 + 1.5 = 1.75 s, so a start below
    // 1.5 s shows that the wait was skipped.
    EXPECT_LT(run.Find("Start sceneload")->time, 1.5);
}

TEST(StartupChainTest, UnknownSceneToLoadIsLoggedAndTheBootScreenStays) {
    StartupRun run;
    // No scene is registered under this name, so the load fails after the earlier steps have
    // passed; the boot scene stays and no completion record is sent.
    run.shipped.SceneToLoadOnReady = "NoSuchScene";
    run.Boot();
    run.engine.RunFor(5.0);
    EXPECT_EQ(run.log.Count("the scene 'NoSuchScene' could not be loaded"), 1);
    EXPECT_TRUE(engine::SceneManager::IsLoaded(ZuvoMainScene::Name));
    EXPECT_EQ(run.Find("Complete sceneload"), nullptr);
}

TEST(StartupChainTest, DuplicateHandlerFromAGameSceneDestroysItselfAndLeavesTheChainAlone) {
    StartupRun run;
    // StartupRun calls this while building the game scene, when the first handler already lives in
    // the persistent scene, so the new one is the duplicate.
    run.gameSceneBuilder = [](engine::Scene&) {
        engine::GameObject::Create("ZuvoFramework").AddComponent<ZuvoFrameworkHandler>();
    };
    run.Boot();
    run.engine.RunFrames(1);
    ZuvoFrameworkHandler* first = ZuvoFrameworkHandler::Instance();
    run.engine.RunFor(5.0);
    // The text is matched literally, so its spelling has to stay in step with what the handler
    // logs.
    EXPECT_EQ(run.log.Count("Another instance of ZaziVezov.Framework.ZuvoFrameworkHandler is already exist! "
                            "Destroying self..."),
              1);
    EXPECT_EQ(run.Texts(), FullRecordOrder);
    EXPECT_EQ(ZuvoFrameworkHandler::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<ZuvoFrameworkHandler>(true).size(), 1u);
}

TEST(StartupChainTest, InstanceMakesAHandlerFromTheFactoryOrAnswersNothingWithoutOne) {
    {
        // A bare engine has no boot scene to provide a handler factory, so Instance() logs both
        // messages and returns null. The scope ends this engine before StartupRun creates its own.
        engine::Engine engine;
        engine::LogCapture log;
        EXPECT_FALSE(ZuvoFrameworkHandler::HasInstance());
        EXPECT_EQ(ZuvoFrameworkHandler::Instance(), nullptr);
        EXPECT_EQ(
            log.Count("Instance of ZuvoFramework can not be found. Creating Temp for Testing Purpuses."), 1);
        EXPECT_EQ(log.Count("no handler factory"), 1);
    }
    StartupRun run;
    run.Boot();
    run.engine.RunFrames(1);
    ZuvoFrameworkHandler* first = ZuvoFrameworkHandler::Instance();
    engine::DestroyImmediate(first->GetGameObject());
    // HasInstance() has to be asked first, because Instance() creates a handler when there is none
    // and a factory is available.
    EXPECT_FALSE(ZuvoFrameworkHandler::HasInstance());
    ZuvoFrameworkHandler* made = ZuvoFrameworkHandler::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(run.log.Count("Creating Temp for Testing Purpuses."), 1);
    EXPECT_TRUE(ZuvoFrameworkHandler::HasInstance());
    EXPECT_NE(made->FrameworkSettings(), nullptr) << "the factory injects it";
}

} // namespace

namespace {

TEST(StartupChainConsentTest, ChainWaitsWithoutATimeOutUntilTheConsentPopupCloses) {
    StartupRun run;
    // Set before Boot so that the consent step opens the popup instead of completing by itself.
    engine::Sdk::Settings().adsAskForConsent = true;
    run.Boot();
    // Thirty seconds far exceed the 4 s and 8 s limits of the remote and ad steps, which shows
    // that no similar limit applies to the popup.
    run.engine.RunFor(30.0);
    EXPECT_NE(run.Find("Start gdpr"), nullptr);
    EXPECT_EQ(run.Find("Complete gdpr"), nullptr);
    EXPECT_FALSE(engine::SceneManager::IsLoaded(StartupRun::GameScene));
    auto* popup = engine::FindObjectOfType<PopupGDPR>();
    ASSERT_NE(popup, nullptr);

    // Both toggles are switched on before OK is tapped; closing the popup this way completes the
    // consent step and applies a consent of true.
    popup->OverFifteenToggleOnValueChanged(true);
    popup->ConsentConfirmToggleOnValueChanged(true);
    popup->OnOkButtonTap();
    run.engine.RunFor(2.0);
    EXPECT_EQ(run.Texts(), FullRecordOrder);
    EXPECT_TRUE(engine::SceneManager::IsLoaded(StartupRun::GameScene));
    EXPECT_EQ(ZuvoFrameworkHandler::Instance()->AdsService()->AppliedConsent(), std::optional<bool>(true));
}

// A stored answer settles the matter without the popup, and the records are the same whatever it
// was. Only Authorized becomes a consent of true; Denied and Restricted must both reach the ad
// service as false, not as an unset value.
TEST(StartupChainConsentTest, StoredTrackingAnswerSkipsThePopupAndARefusalIsNotReportedAsConsent) {
    struct Case {
        AppTrackingResult stored;
        bool consent;
    };
    for (const Case& c : {Case{AppTrackingResult::Denied, false}, Case{AppTrackingResult::Restricted, false},
                          Case{AppTrackingResult::Authorized, true}}) {
        StartupRun run;
        engine::Sdk::Settings().adsAskForConsent = true;
        // The answer is stored as the enum's integer under the service's own key, and before Boot
        // so that it is there when the chain looks for it.
        engine::Preferences::SetInt(AppTrackingService::TrackingResultKey, static_cast<int>(c.stored));
        run.Boot();
        run.engine.RunFor(5.0);
        EXPECT_EQ(engine::FindObjectOfType<PopupGDPR>(), nullptr) << static_cast<int>(c.stored);
        EXPECT_EQ(run.Texts(), FullRecordOrder) << static_cast<int>(c.stored);
        EXPECT_EQ(ZuvoFrameworkHandler::Instance()->AdsService()->AppliedConsent(),
                  std::optional<bool>(c.consent))
            << static_cast<int>(c.stored);
    }
}

TEST(StartupChainConsentTest, PauseReachesTheNotificationServiceAndTheFacade) {
    StartupRun run;
    ASSERT_TRUE(run.shipped.FromJson({{"isNotificationEnabled", true}}));
    run.Boot();
    run.engine.RunFor(5.0);
    int paused = 0;
    auto subscription = ZuvoFramework::OnApplicationPaused().Subscribe([&] { ++paused; });
    std::vector<std::string> lines;
    // Subscribed after the start-up has finished, so the lines counted come from the pause alone.
    auto logged = ZuvoLog::OnLog().Subscribe([&](const std::string&, const std::string& message) {
        if (message.starts_with("Scheduled a notification")) lines.push_back(message);
    });
    // Calls the handler directly in place of a real pause; this one call has to reach both the
    // facade's event and the notification service.
    ZuvoFrameworkHandler::Instance()->OnApplicationPause(true);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(lines.size(), 3u) << "three reminders picked on pause";
}

} // namespace

namespace {

TEST(StartupChainTest, LoadingViewThatNeverComesUpHoldsTheLoadOnlyForAWhile) {
    StartupRun run;
    run.Boot();
    // One frame lets the handler start before it is disabled, so the fade has begun but cannot go
    // on and the state stays at ShowingLogo.
    run.engine.RunFrames(1);
    // A loading screen whose fade has stopped: it never reports the view up.
    engine::FindObjectOfType<UIHandler>()->SetEnabled(false);
    run.engine.RunFor(10.0);
    EXPECT_EQ(UIHandler::State(), UIHandler::UIState::ShowingLogo);
    EXPECT_EQ(run.log.Count("the loading view did not come up in time"), 1);
    ASSERT_NE(run.Find("Start sceneload"), nullptr);
    // The wait begins once the consent step is complete, so it is measured from that record; the
    // 0.05 s allows for frame rounding.
    EXPECT_GE(run.Find("Start sceneload")->time - run.Find("Complete gdpr")->time,
              ZuvoFrameworkHandler::LoadingViewWaitLimit - 0.05);
    EXPECT_NE(run.Find("Complete sceneload"), nullptr);
}

} // namespace

namespace {

// The list starts with Android alone. Running on Android it becomes Android followed by iPhone,
// while running on iPhone Android is removed and only iPhone is left.
TEST(StartupChainTest, DependencyCheckPreparesProgressionAnalyticsForTheRunningPlatform) {
    struct Case {
        engine::RuntimePlatform running;
        std::vector<engine::RuntimePlatform> platforms;
    };
    using P = engine::RuntimePlatform;
    // A missing platform is appended: the iPhone entry comes after the Android one already listed.
    for (const Case& c :
         {Case{P::Android, {P::Android, P::IPhonePlayer}}, Case{P::IPhonePlayer, {P::IPhonePlayer}}}) {
        StartupRun run;
        engine::Application::SetPlatform(c.running);
        auto& sdk = engine::AnalyticsSdk::SimulatedProgression();
        // The SDK's own list may already name the other platform: it is kept on Android, dropped elsewhere.
        sdk.AddPlatform(P::Android);
        run.Boot();
        // The preparation follows the dependency check, which answers after 0.3 s, so one second
        // is enough and the rest of the chain need not finish.
        run.engine.RunFor(1.0);
        EXPECT_EQ(sdk.Platforms(), c.platforms) << static_cast<int>(c.running);
        const auto& keys = run.shipped.AnalyticsSdkKeys;
        // Every platform left in the list must carry the keys from the settings, including the
        // Android entry that was there beforehand without coming from the framework.
        for (P platform : c.platforms) {
            EXPECT_TRUE(sdk.GameKeyMatches(platform, keys.GameKey.Value())) << static_cast<int>(platform);
            EXPECT_TRUE(sdk.SecretKeyMatches(platform, keys.SecretKey.Value())) << static_cast<int>(platform);
        }
        EXPECT_FALSE(sdk.InfoLogBuild());
        EXPECT_FALSE(sdk.InfoLogEditor());
        EXPECT_TRUE(sdk.IsActive());
        EXPECT_TRUE(sdk.IsInitialized()) << "the analytics router started it after the preparation";
    }
}

} // namespace
