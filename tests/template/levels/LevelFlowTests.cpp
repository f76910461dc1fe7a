/*
 * Plays the level flow of a small game from end to end. Most tests boot the permanent scene, run
 * frames until the level's handler or scene is there, then act on the handler or a service and
 * compare the recorded calls. Control passes from scene service to level service to controller to
 * handler, and a completed level travels back to the game service and the framework hooks.
 * Settings, pool entries and fixture switches are put in place before the boot, because the scenes
 * are built from them as they open.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "template/levels/TemplateLevelController.h"

using namespace levels_test;
using templ::GameState;

// The start has to fall between the delay and one 60 Hz frame more, because a timer is noticed at
// a frame boundary. The 1e-9 margins absorb rounding in the summed frame times.
TEST_F(LevelFlowTest, BootLoadsTheGameSceneThenTheCurrentLevelAndStartsIt02SecondsAfterRegistration) {
    BootToLevel();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init A"}));
    EXPECT_EQ(handler->initLevels, (std::vector<TestLevel*>{levels[0]}));
    EXPECT_EQ(Service<templ::GameService>().CurrentGameState(), GameState::Ready);

    const double registeredAt = engine::Time::Elapsed();
    RunUntil([] { return !CallsStartingWith("started").empty(); });
    const double startedAfter = engine::Time::Elapsed() - registeredAt;
    EXPECT_GE(startedAfter, templ::SceneLevelController::StartDelay - 1e-9);
    EXPECT_LT(startedAfter, templ::SceneLevelController::StartDelay + 1.0 / 60 + 1e-9);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init A", "started 0 A ''", "LevelStarted"}));
    EXPECT_TRUE(Service<templ::GameService>().IsGamePlaying());
    EXPECT_EQ(log.Count("There is no service like"), 0);
}

// A repeated StartGame still reaches the framework's start hook, hence two "started" calls, while
// the handler keeps to one LevelStarted per Init.
TEST_F(LevelFlowTest, LaterPlayingOfTheSameLevelReachesTheFrameworkButStartsTheMiniGameOnce) {
    BootToLevel();
    Eng().RunFor(0.5);
    Service<templ::GameService>().StartGame(); // the home menu's start after the controller's
    Eng().RunFrames(1);
    EXPECT_EQ(CallsStartingWith("started"), (std::vector<std::string>{"started 0 A ''", "started 0 A ''"}));
    EXPECT_EQ(handler->started, 1);
}

TEST_F(LevelFlowTest, CompletionWinsOneFrameLaterOnceAndMovesTheLevelOn) {
    BootToLevel();
    Eng().RunFor(0.5);
    Calls().clear();
    // The argument means failure, so the first call is a win. The failure that follows in the same
    // frame must be ignored.
    handler->CompleteLevel(false);
    handler->CompleteLevel(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"LevelCompleted win"}));
    // The handler hears of the end inside the CompleteLevel call, but the game state changes a
    // frame later, so the game is still playing here.
    EXPECT_TRUE(Service<templ::GameService>().IsGamePlaying());
    Eng().RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"LevelCompleted win", "played 0 A won '' ad"}));
    EXPECT_TRUE(Service<templ::GameService>().IsGameWon());
    // The number has moved from 0 to 1, although the hook reported 0, the level that was played.
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 1);
    Eng().RunFrames(5);
    EXPECT_EQ(CallsStartingWith("played").size(), 1u);
}

TEST_F(LevelFlowTest, LevelCompleteInterstitialFollowsTheSetting) {
    for (bool hasAd : {false, true}) {
        SCOPED_TRACE(hasAd);
        // SetUp registers the framework settings again, so each pass restarts first and overwrites
        // the field afterwards.
        TearDown();
        SetUp();
        SetFramework({{"hasAdOnLevelComplete", hasAd}});
        BootToLevel();
        Eng().RunFor(0.5);
        Calls().clear();
        handler->CompleteLevel(true);
        Eng().RunFrames(1);
        // The trailing "ad" is the hook's canShowAd argument and appears with either setting. What
        // the setting changes is the interstitial call, which comes after the played call.
        std::vector<std::string> expected{"LevelCompleted fail", "played 0 A lost '' ad"};
        if (hasAd) expected.push_back("interstitial levelcomplete_interstitial");
        EXPECT_EQ(Calls(), expected);
        EXPECT_TRUE(Service<templ::GameService>().IsGameFailed());
        // A lost level stays current, so the number is still 0.
        EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 0);
    }
}

TEST_F(LevelFlowTest, HandlerEnabledAgainRegistersAgainButItsLevelCompletesOnce) {
    BootToLevel();
    Eng().RunFor(0.5);
    // Switching the handler off and on makes it register anew, which brings a second Init and,
    // after the delay, a second start.
    handler->SetEnabled(false);
    EXPECT_EQ(handler->disabled, 1);
    handler->SetEnabled(true);
    Eng().RunFor(0.5);
    EXPECT_EQ(CallsStartingWith("Init"), (std::vector<std::string>{"Init A", "Init A"}));
    EXPECT_EQ(CallsStartingWith("started").size(), 2u);
    EXPECT_EQ(handler->started, 2); // once per Init
    // One completion must give one "played" call. A subscription left over from the first
    // registration would show up here as a second one.
    handler->CompleteLevel(false);
    Eng().RunFrames(2);
    EXPECT_EQ(CallsStartingWith("played"), (std::vector<std::string>{"played 0 A won '' ad"}));
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 1);
}

TEST_F(LevelFlowTest, DisabledHandlerStopsListeningToTheGameState) {
    BootToLevel();
    // Switched off before the start delay has run out, so neither the delayed start nor the
    // StartGame below may reach the handler.
    handler->SetEnabled(false);
    Eng().RunFor(0.5);
    Service<templ::GameService>().StartGame();
    EXPECT_EQ(handler->started, 0);
    EXPECT_EQ(handler->disabled, 1);
}

TEST_F(LevelFlowTest, LevelOfAnotherTypeReachesTheHandlerAsNoLevel) {
    // The handler is written for TestLevel, so a level of the sibling type arrives as a null
    // pointer and is noted as "Init none". The game starts all the same.
    auto other = std::make_unique<OtherLevel>("O");
    other->scene = LevelScenePath("A"); // a TestHandler scene
    // The raw pointer goes into the pool before the move below hands the level over to Resources.
    setup->levelPool.emplace_back(other.get());
    engine::Resources::Register("LevelO", std::move(other));
    SetFramework({{"activeGameSetup", R"([{"id":"O"}])"}});
    BootToLevel();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init none"}));
    Eng().RunFor(0.5);
    EXPECT_EQ(handler->started, 1);
}

TEST_F(LevelFlowTest, TwoControllersLoadNothing) {
    // Read when the game scene is built, so it is set before Boot.
    controllerCount = 2;
    Boot();
    // Runs for a fixed time, since there is no event to wait for when nothing may load.
    Eng().RunFor(2.0);
    EXPECT_EQ(handler, nullptr);
    EXPECT_EQ(
        log.Count(
            "There are more than one level controller! Leave only one level controller on LevelService."),
        1);
}

TEST_F(LevelFlowTest, ReturningUserWithTheMetaFlagGetsTheMetaSceneInsteadOfTheLevel) {
    for (bool newUser : {true, false}) {
        SCOPED_TRACE(newUser);
        TearDown();
        SetUp();
        // A level without a handler, so nothing starts the game and the user stays as set.
        setup->levelPool.emplace_back(AddLevel("E"));
        // RegisterScenes covers just A, B and C, so level E needs a scene of its own.
        engine::SceneManager::Register(LevelScenePath("E"), [](engine::Scene&) {});
        SetFramework({{"activeGameSetup", R"([{"id":"E"}])"}});
        Boot();
        Service<templ::SceneService>().SetShouldLoadMetaScene(true);
        // Waits for the scene itself, because BootToLevel waits for a handler and this scene has
        // none.
        RunUntil([] { return engine::SceneManager::IsLoaded(LevelScenePath("E")); });
        Eng().RunFor(0.5);
        Service<templ::DataService>().SetIsNewUser(newUser);
        // The choice runs at the game scene's start: reload it with the flag and the user kept.
        Service<templ::SceneService>().LoadGameScene(false);
        Eng().RunFor(2.0);
        EXPECT_EQ(engine::SceneManager::IsLoaded(MetaScenePath), !newUser);
        EXPECT_EQ(engine::SceneManager::IsLoaded(LevelScenePath("E")), newUser);
    }
}

TEST_F(LevelFlowTest, ControllerDestroyedBeforeItsLevelLoadsHearsNothing) {
    Boot();
    // Asks the locator directly, because Service would record a test failure while the service is
    // still absent.
    RunUntil([] { return templ::Zuvo::GetService<templ::LevelService>() != nullptr; });
    auto* controller = Service<templ::LevelService>().GetController<templ::SceneLevelController>();
    ASSERT_NE(controller, nullptr);
    int loaded = 0;
    Service<templ::LevelService>().OnLevelLoaded.Add([&](templ::ILevel*, engine::Object*) { ++loaded; });
    // Destroyed between the creation of the level service and the opening of the level scene, so
    // the scene finishes loading with no controller to announce it.
    engine::DestroyImmediate(*controller);
    RunUntil([] { return engine::SceneManager::IsLoaded(LevelScenePath("A")); });
    Eng().RunFrames(1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(log.Count("There is no SceneLevelController to register HandlerA with."), 1);
}

TEST_F(LevelFlowTest, LevelLoadedIsAnnouncedForTheLevelsOwnSceneOnly) {
    Boot();
    RunUntil([] { return templ::Zuvo::GetService<templ::LevelService>() != nullptr; });
    std::vector<std::string> announced;
    // The cast holds because a scene-level controller announces the loaded scene as its object. A
    // template controller announces the object it made instead, as the next test shows.
    Service<templ::LevelService>().OnLevelLoaded.Add([&](templ::ILevel* level, engine::Object* scene) {
        announced.push_back(level->ID() + " " + static_cast<engine::Scene*>(scene)->Path());
    });
    // Requested while the level is still on its way. If every opened scene were announced, the
    // list would get a second entry.
    Service<templ::SceneService>().LoadScene(MetaScenePath, 2, false);
    RunUntil([this] { return handler != nullptr; });
    Eng().RunFor(0.5);
    EXPECT_EQ(announced, (std::vector<std::string>{"A " + LevelScenePath("A")}));
}

TEST_F(LevelFlowTest, TemplateLevelIsMadeUnderItsControllerAndDestroyedOnUnload) {
    MakeLocatorAndSaves();
    auto level = std::make_unique<templ::TemplateLevel>("T");
    level->objectTemplate = engine::Prefab::Make<engine::Transform>(
        "LevelObject", [](engine::GameObject& go) -> engine::Transform& { return go.GetTransform(); });
    auto& go = engine::GameObject::Create("LevelService");
    // Kept inactive while the service and its child controller are put together, so that the
    // service starts with the controller already in place.
    go.SetActive(false);
    auto& service = go.AddComponent<templ::LevelService>();
    auto& controller = engine::GameObject::Create("Controller", &go.GetTransform())
                           .AddComponent<templ::TemplateLevelController>();
    go.SetActive(true);
    std::vector<std::string> heard;
    service.OnLevelLoaded.Add([&](templ::ILevel* l, engine::Object* made) {
        heard.push_back("loaded " + l->ID() + " " + made->Name());
    });
    service.OnLevelUnLoaded.Add([&](templ::ILevel* l) { heard.push_back("unloaded " + l->ID()); });
    controller.Initialize(level.get());
    controller.LoadLevel();
    ASSERT_NE(controller.CurrentLevelRef(), nullptr);
    EXPECT_EQ(controller.CurrentLevelRef()->GetTransform().Parent(), &controller.GetTransform());
    // A Ref turns false once its object is destroyed, so it can still be tested after the unload,
    // where a raw pointer could not.
    engine::Ref<engine::GameObject> made = controller.CurrentLevelRef();
    controller.UnloadLevel();
    Eng().RunFrames(1);
    EXPECT_FALSE(made);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded T LevelObject(Clone)", "unloaded T"}));
    // A level of another type leaves the controller without one.
    controller.Initialize(levels[0]);
    EXPECT_EQ(controller.CurrentLevel(), nullptr);
}
