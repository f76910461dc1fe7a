/*
 * Checks the order in which scenes load and unload through the SceneService, and the list of
 * scenes it tracks. The fixture notes each engine event as a short line such as "load Game", and a
 * test boots, often clears the notes, asks for a load and compares what follows. The game scene
 * sits at order 0 and the level at order 1. To wait for a new level, tests set handler to null and
 * run until the loading level fills it again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/time/Time.h"

using namespace levels_test;

namespace {

// Notes every scene the engine loads and unloads.
class SceneOrders : public LevelFlowTest {
protected:
    // Subscribes before the test boots, so the very first load is noted too. Names come from the
    // path: Assets/Scenes/Shared.scene is noted as Shared.
    void SetUp() override {
        LevelFlowTest::SetUp();
        loadedSubscription = engine::SceneManager::SceneLoaded().Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode) { events.push_back("load " + Name(scene)); });
        unloadedSubscription = engine::SceneManager::SceneUnloaded().Subscribe(
            [this](engine::Scene& scene) { events.push_back("unload " + Name(scene)); });
    }
    static std::string Name(const engine::Scene& scene) { return engine::Scene::NameFromPath(scene.Path()); }
    templ::SceneService& Scenes() { return Service<templ::SceneService>(); }

    std::vector<std::string> events;
    engine::Subscription loadedSubscription;
    engine::Subscription unloadedSubscription;
};

} // namespace

TEST_F(SceneOrders, BootTracksTheGameSceneAtOrderZeroAndTheLevelAtOrderOne) {
    BootToLevel();
    Eng().RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"load Permanent", "load Game", "load LevelA"}));
    // The scene Permanent was loaded as well, but it has no order and so does not appear among the
    // tracked scenes.
    EXPECT_EQ(Scenes().ActiveScenes(), (std::vector<std::string>{GameScenePath, LevelScenePath("A")}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Path(), LevelScenePath("A"));
}

TEST_F(SceneOrders, ReloadUnloadsTheLevelThenTheGameSceneThenLoadsTheGameAndTheNextLevel) {
    BootToLevel();
    Eng().RunFor(0.5);
    handler->CompleteLevel(false);
    Eng().RunFrames(1);
    // Drops the boot's notes, so the comparison below covers the reload alone.
    events.clear();
    handler = nullptr;
    Scenes().LoadGameScene(true);
    RunUntil([this] { return handler != nullptr; });
    EXPECT_EQ(events, (std::vector<std::string>{"unload LevelA", "unload Game", "load Game", "load LevelB"}));
    EXPECT_EQ(CallsStartingWith("interstitial"),
              (std::vector<std::string>{"interstitial gamescenereloaded_interstitial"}));
    EXPECT_EQ(Scenes().ActiveScenes(), (std::vector<std::string>{GameScenePath, LevelScenePath("B")}));
    // The win moved the level number from 0 to 1, which is why the reload brings LevelB and not
    // LevelA.
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 1);
}

TEST_F(SceneOrders, ReloadWaitsForTheInterstitialAndASecondReloadIsRefused) {
    BootToLevel();
    holdInterstitials = true;
    Scenes().LoadGameScene(true);
    Scenes().LoadGameScene(true);
    Scenes().LoadGameScene(false);
    // Three requests lead to one interstitial and two refusals. The request with false is refused
    // too, so leaving out the ad is no way round a running reload.
    EXPECT_EQ(heldInterstitials.size(), 1u);
    EXPECT_EQ(log.Count("Game scene is already reloading!"), 2);
    events.clear();
    // With the interstitial still open, a whole second must pass without any scene being touched;
    // calling the held callback then ends the ad and lets the reload go on.
    Eng().RunFor(1.0);
    EXPECT_TRUE(events.empty());
    heldInterstitials.front()();
    handler = nullptr;
    RunUntil([this] { return handler != nullptr; });
    EXPECT_EQ(std::count(events.begin(), events.end(), "load Game"), 1);
    Eng().RunFor(1.0);
    EXPECT_FALSE(Scenes().IsGameSceneReloading());
}

TEST_F(SceneOrders, ReloadWithoutAdsStartsAtOnce) {
    for (bool settingOn : {true, false}) {
        SCOPED_TRACE(settingOn);
        TearDown();
        SetUp();
        SetFramework({{"hasAdOnGameSceneReload", settingOn}});
        BootToLevel();
        // Holding interstitials makes a wrongly requested one visible in the list. In the first
        // case the setting is on and the argument false, in the second the reverse, so either one
        // alone is enough to leave out the ad.
        holdInterstitials = true;
        Scenes().LoadGameScene(!settingOn); // off by argument, or off by setting
        EXPECT_TRUE(heldInterstitials.empty());
        EXPECT_TRUE(Scenes().IsGameSceneReloading());
    }
}

TEST_F(SceneOrders, LevelAtOrderOneNextToTheGameSceneUnloadsNothing) {
    BootToLevel();
    events.clear();
    Scenes().LoadScene(LevelScenePath("B"), 2, false);
    Eng().RunFor(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"load LevelB"}));
    EXPECT_EQ(Scenes().ActiveScenes().back(), LevelScenePath("B"));
    events.clear();
    // Order 1 clears what is tracked at 1 and above, highest first: LevelB at 2, then LevelA at 1.
    // The earlier load at order 2 found nothing there to clear, and the game scene at 0 stays
    // through both.
    Scenes().LoadScene("LevelC", 1, false);
    Eng().RunFor(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"unload LevelB", "unload LevelA", "load LevelC"}));
}

TEST_F(SceneOrders, InvalidAndAlreadyLoadingScenesAreRefusedWithTheirLines) {
    BootToLevel();
    events.clear();
    Scenes().LoadScene("Nowhere", 1, false);
    // This load is still under way when the next line asks for the same scene, which is refused
    // with a log line and not queued.
    Scenes().LoadScene(LevelScenePath("B"), 1, false);
    Scenes().LoadScene(LevelScenePath("B"), 1, true);
    Eng().RunFor(1.0);
    EXPECT_EQ(log.Count("Nowhere is not a valid scene!"), 1);
    EXPECT_EQ(log.Count(LevelScenePath("B") + " is already loading!"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"unload LevelA", "load LevelB"}));
}

TEST_F(SceneOrders, TrackedSceneClosedBySomeoneElseIsSkippedWithoutStalling) {
    BootToLevel();
    // Closes the level through the engine, so the service still tracks a scene that is no longer
    // open. Waiting for it to unload again would never end.
    engine::SceneManager::UnloadSceneAsync(LevelScenePath("A"));
    Eng().RunFrames(2);
    events.clear();
    Scenes().LoadScene(LevelScenePath("C"), 1, false);
    Eng().RunFor(0.5);
    // The game scene at order 0 is open, so order 1 is cleared: only the closed level is forgotten.
    EXPECT_EQ(events, (std::vector<std::string>{"load LevelC"}));
    EXPECT_EQ(Scenes().ActiveScenes(), (std::vector<std::string>{GameScenePath, LevelScenePath("C")}));
}

TEST_F(SceneOrders, ScenesAreFoundByFileNameAndByPath) {
    BootToLevel();
    for (const std::string& name : {std::string("Game"), GameScenePath}) {
        EXPECT_TRUE(Scenes().IsSceneValid(name)) << name;
        EXPECT_TRUE(Scenes().IsSceneOpen(name)) << name;
    }
    EXPECT_TRUE(Scenes().IsSceneValid("Meta"));
    // Valid means known to the engine, open means loaded now; Meta is the first but not the
    // second. A shortened path such as Gam.scene must not match by its beginning.
    EXPECT_FALSE(Scenes().IsSceneOpen("Meta"));
    EXPECT_FALSE(Scenes().IsSceneValid("Assets/Scenes/Gam.scene"));
    EXPECT_FALSE(Scenes().IsSceneValid(""));
}

TEST_F(SceneOrders, GameSceneEventsComeBeforeTheGeneralOnes) {
    BootToLevel();
    std::vector<std::string> heard;
    auto& scenes = Scenes();
    // For the game scene both events fire, its own before the general one, while a level raises
    // the general one alone. No level was completed, so LevelA returns.
    scenes.OnGameSceneLoaded.Add([&](engine::Scene& s) { heard.push_back("game loaded " + Name(s)); });
    scenes.OnSceneLoaded.Add([&](engine::Scene& s) { heard.push_back("loaded " + Name(s)); });
    scenes.OnGameSceneUnLoaded.Add([&](engine::Scene& s) { heard.push_back("game unloaded " + Name(s)); });
    scenes.OnSceneUnLoaded.Add([&](engine::Scene& s) { heard.push_back("unloaded " + Name(s)); });
    handler = nullptr;
    scenes.LoadGameScene(false);
    RunUntil([this] { return handler != nullptr; });
    EXPECT_EQ(heard, (std::vector<std::string>{"unloaded LevelA", "game unloaded Game", "unloaded Game",
                                               "game loaded Game", "loaded Game", "loaded LevelA"}));
}

TEST_F(SceneOrders, LoadingPanelCoversTheLevelLoadAndStaysForAtLeast03Seconds) {
    Boot();
    RunUntil([] { return templ::Zuvo::GetService<templ::LevelService>() != nullptr; });
    // The level asked for by the game scene's start loads behind the panel the game scene raised.
    bool coveredAtLoad = false;
    // The subscription reads watched by reference, so the second half reuses it by changing the
    // name and resetting the time to -1, the mark for not loaded yet.
    std::string watched = LevelScenePath("A");
    double loadedAt = -1;
    auto watch =
        engine::SceneManager::SceneLoaded().Subscribe([&](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.Path() != watched) return;
            coveredAtLoad = loadingPanel->IsVisible();
            loadedAt = engine::Time::Elapsed();
        });
    RunUntil([&] { return loadedAt >= 0; });
    EXPECT_TRUE(coveredAtLoad);
    // Waits until the panel is down, so that the cover seen in the second half comes from that
    // load's own request.
    RunUntil([&] { return !loadingPanel->IsVisible(); });

    // A load of its own raises the panel first and lowers it no sooner than 0.3 s after the scene.
    watched = LevelScenePath("B");
    loadedAt = -1;
    coveredAtLoad = false;
    Scenes().LoadScene(watched, 1, true);
    RunUntil([&] { return loadedAt >= 0; });
    EXPECT_TRUE(coveredAtLoad);
    // The moment when lowering begins is what counts, so a panel that is still fading already ends
    // the wait.
    RunUntil([&] { return loadingPanel->IsDisappearing() || !loadingPanel->IsVisible(); });
    EXPECT_GE(engine::Time::Elapsed() - loadedAt, 0.3 - 1e-9);
}

TEST_F(SceneOrders, WithoutALoadingPanelTheLoadStillRuns) {
    withLoadingPanel = false;
    BootToLevel();
    EXPECT_EQ(events, (std::vector<std::string>{"load Permanent", "load Game", "load LevelA"}));
}

TEST_F(SceneOrders, PermanentScenesLoadOnceAndStayOutOfTheOrders) {
    // Shared is registered and Missing is not: the unknown one is passed over, and the boot
    // carries on to the level.
    engine::SceneManager::Register("Assets/Scenes/Shared.scene", [](engine::Scene&) {});
    zuvoSettings->SetPermanentScenes({templ::SceneReference("Assets/Scenes/Shared.scene"),
                                      templ::SceneReference("Assets/Scenes/Missing.scene")});
    BootToLevel();
    EXPECT_EQ(events,
              (std::vector<std::string>{"load Shared", "load Permanent", "load Game", "load LevelA"}));
    handler = nullptr;
    Scenes().LoadGameScene(false);
    RunUntil([this] { return handler != nullptr; });
    // The reload has replaced the game scene and the level, yet the permanent scene is still
    // loaded.
    EXPECT_TRUE(engine::SceneManager::IsLoaded("Assets/Scenes/Shared.scene"));
    EXPECT_EQ(Scenes().ActiveScenes(), (std::vector<std::string>{GameScenePath, LevelScenePath("A")}));
}

TEST_F(SceneOrders, MetaSceneWithTheGameSceneSetsTheFlagAndReloads) {
    BootToLevel();
    Service<templ::DataService>().SetIsNewUser(false);
    Scenes().LoadMetaScene(true);
    // The flag is set within the call, before any frame runs; the scene itself follows during the
    // next three seconds, and no interstitial is asked for on the way.
    EXPECT_TRUE(Scenes().ShouldLoadMetaScene());
    Eng().RunFor(3.0);
    EXPECT_TRUE(engine::SceneManager::IsLoaded(MetaScenePath));
    EXPECT_TRUE(CallsStartingWith("interstitial").empty());
}
