/*
 * Drives a level made of mini-games and steps through the booted game flow. SetUp registers the
 * level asset and a scene builder, and BootAndStart runs the engine until that builder has filled
 * stepHandler and the game is playing. The tests then complete steps by hand and compare the
 * shared Calls() log, which the steps and the optional Record subscriptions both write to.
 * Whatever shapes the scene, such as configureScene or the level's mini-game order, has to be set
 * before booting.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "template/levels/BaseMiniGameHandler.h"
#include "template/levels/BaseMiniGameLevelHandler.h"
#include "template/levels/BaseStepHandler.h"
#include "template/levels/MiniGameLevel.h"
#include "template/levels/MiniGameLevelController.h"

using namespace levels_test;
using templ::GameState;

namespace {

class StepLevel : public templ::MiniGameLevel {
public:
    using MiniGameLevel::MiniGameLevel;
};

// Overrides nothing, so the tests exercise the base template's own flow with StepLevel as the
// level type.
class StepLevelHandler : public templ::BaseMiniGameLevelHandler<StepLevel> {};

class TestMiniGame : public templ::BaseMiniGameHandler {};

// A step that notes its hooks; it completes when told, or at once inside its start when `immediate` is
// set.
class TestStep : public templ::BaseStepHandler {
public:
    std::string name;
    // Empty means the step waits for the test to complete it. A value is passed on as the fail
    // flag, so false completes with success and true with failure.
    std::optional<bool> immediate;

protected:
    void Init() override { Calls().push_back("init " + name); }
    void StepStarted() override {
        Calls().push_back("step started " + name);
        // The completion happens before the call that started the step has returned, so whoever
        // started it must already be listening at this point. The start line is logged first to
        // keep the log in order.
        if (immediate) StepComplete(*immediate);
    }
    void StepCompleted(bool isFail) override {
        Calls().push_back("step completed " + name + (isFail ? " fail" : " ok"));
    }
};

// A level service with the step-based controller and one step-based level whose scene holds a level
// handler with mini-games 1 and 2, each of two steps.
class StepLevelTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        controllerCount = 0;
        // BootAndStart takes a non-null stepHandler as the sign that the scene is built. One test
        // runs SetUp several times on the same fixture, so a pointer left from the earlier engine
        // would end that wait too soon.
        stepHandler = nullptr;
        steps.clear();
        auto made = std::make_unique<StepLevel>("S");
        made->miniGameScene = LevelScenePath("S");
        // The reverse of the order in which BuildLevelScene creates the objects, so a handler that
        // followed the hierarchy instead of the level would play 1 first and be noticed.
        made->miniGameOrder = {2, 1};
        // Taken before ownership is moved to Resources, so that a test can still edit the asset,
        // for example its miniGameOrder, before booting.
        level = made.get();
        engine::Resources::Register("LevelS", std::move(made));
        fallbackSet->data.ClearLevels();
        fallbackSet->AddLevel(level);
        extraControllers = [](engine::GameObject& service) {
            engine::GameObject::Create("MiniGameLevelController", &service.GetTransform())
                .AddComponent<templ::MiniGameLevelController>();
        };
        engine::SceneManager::Register(LevelScenePath("S"), [this](engine::Scene&) { BuildLevelScene(); });
    }

    void BuildLevelScene() {
        engine::GameObject& root = engine::GameObject::Create("StepLevel");
        // Kept inactive while ids, step names and the handler are put in place. The steps log
        // their names from their hooks, so waking them earlier would give lines without a name.
        root.SetActive(false);
        for (int id : {1, 2}) {
            engine::GameObject& game =
                engine::GameObject::Create(std::to_string(id) + "-MiniGame", &root.GetTransform());
            game.AddComponent<TestMiniGame>().miniGameId = id;
            for (const char* part : {"a", "b"}) {
                auto& step =
                    engine::GameObject::Create("Step", &game.GetTransform()).AddComponent<TestStep>();
                step.name = std::to_string(id) + part;
                // The keys are the mini-game id followed by the part: 1a, 1b, 2a and 2b.
                steps[step.name] = &step;
            }
        }
        // Runs when the steps map is filled but nothing has woken yet, which lets a test change a
        // step before its first hook.
        if (configureScene) configureScene();
        stepHandler = &root.AddComponent<StepLevelHandler>();
        root.SetActive(true);
    }

    void BootAndStart() {
        Boot();
        // The scene is built some time into the boot, so the handler is awaited first; the extra
        // 0.3 seconds then let the flow reach the playing state.
        RunUntil([this] { return stepHandler != nullptr; });
        Eng().RunFor(0.3);
        ASSERT_TRUE(Service<templ::GameService>().IsGamePlaying());
    }

    // The second number in a mini-game line is the place in the level's order, not the id: with
    // the order {2, 1}, mini-game 2 logs "2 0" and mini-game 1 logs "1 1". Step events carry the
    // step's index within its mini-game, so 1a is step 0.
    void Record(StepLevelHandler& h) {
        subs.push_back(h.OnMiniGameStart().Subscribe([](int id, int index) {
            Calls().push_back("minigame start " + std::to_string(id) + " " + std::to_string(index));
        }));
        subs.push_back(h.OnMiniGameComplete().Subscribe([](int id, int index, bool fail) {
            Calls().push_back("minigame complete " + std::to_string(id) + " " + std::to_string(index) +
                              (fail ? " fail" : " ok"));
        }));
        subs.push_back(h.OnStepComplete().Subscribe([](int step, bool fail) {
            Calls().push_back("step event " + std::to_string(step) + (fail ? " fail" : " ok"));
        }));
        subs.push_back(h.OnLevelComplete().Subscribe([](int number, bool fail) {
            Calls().push_back("level complete " + std::to_string(number) + (fail ? " fail" : " ok"));
        }));
    }

    StepLevel* level = nullptr;
    StepLevelHandler* stepHandler = nullptr;
    std::map<std::string, TestStep*> steps;
    std::function<void()> configureScene;
    std::vector<engine::Subscription> subs;
};

TEST_F(StepLevelTest, MiniGamesPlayInTheLevelsOrderAndTheSecondFailingFailsTheLevelOneFrameLater) {
    BootAndStart();
    Record(*stepHandler);
    // Started before Record: mini-game 2 came first.
    EXPECT_EQ(stepHandler->CurrentMiniGame()->MiniGameId(), 2);
    Calls().clear();
    steps["2a"]->StepComplete(false);
    steps["2b"]->StepComplete(false);
    EXPECT_EQ(stepHandler->CurrentMiniGame()->MiniGameId(), 1);
    // Completing 2a started 2b, and completing 2b ended mini-game 2 and started 1a in the same
    // call. Failing 1a must end the level without starting 1b.
    steps["1a"]->StepComplete(true);
    EXPECT_EQ(CallsStartingWith("step started"),
              (std::vector<std::string>{"step started 2b", "step started 1a"}));
    EXPECT_EQ(CallsStartingWith("minigame"),
              (std::vector<std::string>{"minigame complete 2 0 ok", "minigame start 1 1"}));
    EXPECT_EQ(CallsStartingWith("step event").back(), "step event 0 fail");
    // The failure is not yet a result here: the game still counts as playing until the next frame
    // has run.
    EXPECT_TRUE(Service<templ::GameService>().IsGamePlaying());
    EXPECT_FALSE(steps["1b"]->Enabled());
    Eng().RunFrames(1);
    EXPECT_EQ(CallsStartingWith("level complete"), (std::vector<std::string>{"level complete 0 fail"}));
    EXPECT_TRUE(Service<templ::GameService>().IsGameFailed());
    EXPECT_EQ(CallsStartingWith("step started 1b").size(), 0u);
}

TEST_F(StepLevelTest, AllStepsDoneWinsTheLevelAndMovesItOn) {
    BootAndStart();
    for (const char* name : {"2a", "2b", "1a", "1b"})
        steps[name]->StepComplete(false);
    // As with a failure, the level's result arrives one frame after the last step.
    Eng().RunFrames(1);
    EXPECT_TRUE(Service<templ::GameService>().IsGameWon());
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 1);
}

TEST_F(StepLevelTest, AStepThatCompletesWhileItStartsIsStillHeard) {
    // The assignment is deferred to scene building because the steps do not exist before the boot.
    // False makes 2b complete with success.
    configureScene = [this] { steps["2b"]->immediate = false; };
    BootAndStart();
    steps["2a"]->StepComplete(false);
    // 2b finished inside its start; the mini-game went on to the next one.
    EXPECT_EQ(stepHandler->CurrentMiniGame()->MiniGameId(), 1);
    EXPECT_EQ(CallsStartingWith("step started 1a").size(), 1u);
}

TEST_F(StepLevelTest, AnIdWithoutAMiniGameIsSkippedWithALogLine) {
    // No child carries id 7, so one entry of the two remains and mini-game 1 is played first.
    level->miniGameOrder = {7, 1};
    BootAndStart();
    EXPECT_EQ(log.Count("There is no mini game with id 7"), 1);
    EXPECT_EQ(stepHandler->MiniGameCountInLevel(), 1);
    EXPECT_EQ(stepHandler->CurrentMiniGame()->MiniGameId(), 1);
}

TEST_F(StepLevelTest, StepAndMiniGameInterstitialsFollowTheSwitchesAndTheFirstLevelGate) {
    struct Case {
        int levelNumber;
        bool hasAdInFirstLevel;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {0, false, {}},
        // The last step's completion ends the mini-game first, so its interstitial comes between.
        {0,
         true,
         {"interstitial stepcompleted_interstitial", "interstitial minigamecompleted_interstitial",
          "interstitial stepcompleted_interstitial"}},
        {1,
         false,
         {"interstitial stepcompleted_interstitial", "interstitial minigamecompleted_interstitial",
          "interstitial stepcompleted_interstitial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelNumber) + " " + std::to_string(c.hasAdInFirstLevel));
        // Each case needs a fresh engine. The framework has already called SetUp once and calls
        // TearDown once after the test, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        SetFramework({{"hasAdInFirstLevel", c.hasAdInFirstLevel},
                      {"hasAdOnStepComplete", true},
                      {"hasAdOnMiniGameComplete", true}});
        BootAndStart();
        // Changed only after the boot, so every case plays the same scene and just the number used
        // by the first-level gate differs.
        Service<templ::LevelService>().SetCurrentLevelNumber(c.levelNumber);
        Calls().clear();
        steps["2a"]->StepComplete(false);
        steps["2b"]->StepComplete(false);
        EXPECT_EQ(CallsStartingWith("interstitial"), c.expected);
    }
}

TEST_F(StepLevelTest, LevelCompletedInterstitialComesAfterTheResult) {
    SetFramework({{"hasAdOnLevelComplete", true}});
    BootAndStart();
    steps["2a"]->StepComplete(true);
    // Drops the lines logged up to the failing step. Record is not called in this test, so the log
    // holds only the result and the ad that follows it, and can be compared whole.
    Calls().clear();
    Eng().RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"played 0 S lost '' ad",
                                                 "interstitial levelcompleted_interstitial"}));
}

TEST_F(StepLevelTest, UpdateHierarchyOrdersMiniGamesByTheirNumberAndDropsOtherChildren) {
    BootAndStart();
    engine::GameObject& root = stepHandler->GetGameObject();
    engine::GameObject::Create("Decoration", &root.GetTransform());
    // The id 9 is set to disagree with the name on purpose: UpdateHierarchy takes the id from the
    // leading number, so "0-Intro" ends up with id 0 and moves to the front.
    engine::GameObject::Create("0-Intro", &root.GetTransform()).AddComponent<TestMiniGame>().miniGameId = 9;
    stepHandler->UpdateHierarchy();
    // Lets the removal of "Decoration" take effect before the children are counted.
    Eng().RunFrames(1);
    std::vector<std::string> names;
    for (int i = 0; i < root.GetTransform().ChildCount(); ++i)
        names.push_back(root.GetTransform().GetChild(i).GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"0-Intro", "1-MiniGame", "2-MiniGame"}));
    EXPECT_EQ(root.GetTransform().GetChild(0).GetGameObject().GetComponent<TestMiniGame>()->MiniGameId(), 0);
    // A name that does not start with a number stops the ordering.
    engine::GameObject::Create("Bonus-3", &root.GetTransform()).AddComponent<TestMiniGame>();
    stepHandler->UpdateHierarchy();
    EXPECT_EQ(log.Count("Mini game object name \"Bonus-3\" does not start with a number."), 1);
}

TEST_F(StepLevelTest, HandlerBeforeRegistrationIsReportedMissing) {
    Boot();
    RunUntil([] { return templ::Zuvo::GetService<templ::LevelService>() != nullptr; });
    auto* controller = Service<templ::LevelService>().GetController<templ::MiniGameLevelController>();
    ASSERT_NE(controller, nullptr);
    // The wait above ends as soon as the level service exists. The scene may or may not have built
    // its handler by then, and the lookup is expected to fail only while it has not.
    if (!stepHandler) {
        EXPECT_EQ(controller->GetLevelHandler<StepLevelHandler>(), nullptr);
        EXPECT_EQ(log.Count("Level handler is not registered yet!"), 1);
    }
}

} // namespace
