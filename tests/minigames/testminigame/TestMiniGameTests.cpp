/*
 * Takes a test level through the whole level flow: booting, placing a shop model, swapping it,
 * completing, and being played by a scripted player. The fixtures build on one another: the first
 * registers the shop data, the level and a scene builder, the second adds result menus and debug
 * options and boots straight away, and the third leaves the options out. Tests step the engine by
 * frames or seconds and then read the outcome from the log, the placed children and the game
 * service. The handler and parent pointers are filled only when the level scene is built, so a
 * test has to wait for the handler before using either.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/autoplay/ScriptedPlayer.h"
#include "engine/scene/Find.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GameObjectUi.h"
#include "minigames/testminigame/TestMiniGame.h"
#include "minigames/testminigame/TestMiniGameHandler.h"
#include "minigames/testminigame/TestMiniGamePlayer.h"
#include "template/levels/GameFailMenu.h"
#include "template/levels/GameWonMenu.h"
#include "template/levels/LevelTestSupport.h"
#include "template/levels/MenuService.h"
#include "template/levels/TemplateDebugOptions.h"

using namespace levels_test;

namespace {

// The level flow playing one test level "T" whose shop offers a default and one buyable model.
class TestMiniGameTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        // Cleared because a test may run SetUp() a second time: a pointer left from the earlier
        // run would end the wait for the level scene at once, with a handler that belongs to the
        // old scene.
        testHandler = nullptr;
        parent = nullptr;
        auto data = std::make_unique<templ::InGameShopData>();
        data->dataID = "Props";
        data->defaultObject = {"plain", 0, nullptr, {Model("Plain")}};
        data->buyableObjects = {{"fancy", 10, nullptr, {Model("Fancy")}}};
        // Taken before the move below hands the unique_ptr over, since data can no longer be
        // relied on to point at the shop data afterwards.
        shopData = data.get();
        engine::Resources::Register("Shops/TestProps", std::move(data));
        auto made = std::make_unique<testminigame::TestMiniGame>("T");
        made->scene = LevelScenePath("T");
        made->inGameShopDataSet = {shopData};
        engine::Resources::Register("LevelT", std::move(made));
        fallbackSet->data.ClearLevels();
        fallbackSet->AddLevel(engine::Resources::Load<testminigame::TestMiniGame>("LevelT"));
        // The lambda runs when the scene is loaded, not here, and fills the fixture's pointers
        // through this.
        engine::SceneManager::Register(LevelScenePath("T"), [this](engine::Scene&) {
            parent = &engine::GameObject::Create("Default");
            engine::GameObject& go = engine::GameObject::Create("TestMiniGame");
            // The object stays switched off while the handler is added and given its
            // defaultObject, so the handler is activated with its parent already known.
            go.SetActive(false);
            testHandler = &go.AddComponent<testminigame::TestMiniGameHandler>();
            testHandler->defaultObject = parent;
            go.SetActive(true);
        });
    }

    // The prefab is an object with nothing but a name. That is enough for the tests, as a placed
    // copy is recognised by that name with "(Clone)" after it.
    static engine::Prefab Model(const std::string& name) {
        return engine::Prefab::Make<engine::Transform>(
            name, [](engine::GameObject& go) -> engine::Transform& { return go.GetTransform(); });
    }
    // Lists the direct children in order, so a model left behind by a swap would show up as an
    // extra entry. Needs parent, so it may be called only once the level scene is built.
    std::vector<std::string> PlacedNames() const {
        std::vector<std::string> names;
        const engine::Transform& transform = parent->GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i)
            names.push_back(transform.GetChild(i).GetGameObject().Name());
        return names;
    }

    templ::InGameShopData* shopData = nullptr;
    testminigame::TestMiniGameHandler* testHandler = nullptr;
    engine::GameObject* parent = nullptr;
};

TEST_F(TestMiniGameTest, LevelStartPlacesOneModelAndAChoiceReplacesIt) {
    Boot();
    RunUntil([this] { return testHandler != nullptr; });
    // The handler exists as soon as the scene is built, which does not yet mean that the level has
    // started; the half second leaves time for that.
    Eng().RunFor(0.5);
    EXPECT_EQ(log.Count("Test mini game started"), 1);
    EXPECT_EQ(PlacedNames(), (std::vector<std::string>{"Plain(Clone)"}));
    // The event is raised by hand on the data set the handler holds, in place of a shop screen, so
    // just the reaction to a choice is tested.
    auto& copy = *testHandler->CurrentInGameShopDataSet().at(0);
    copy.OnDataChanged.Invoke(copy.BuyableObjects().at(0));
    Eng().RunFrames(1);
    EXPECT_EQ(PlacedNames(), (std::vector<std::string>{"Fancy(Clone)"}));
    // A later Playing starts nothing again, so a choice still leaves one model.
    Service<templ::GameService>().StartGame();
    copy.OnDataChanged.Invoke(copy.DefaultObject());
    Eng().RunFrames(1);
    EXPECT_EQ(PlacedNames(), (std::vector<std::string>{"Plain(Clone)"}));
}

TEST_F(TestMiniGameTest, ItNeverCompletesByItselfAndLogsItsCompletion) {
    Boot();
    RunUntil([this] { return testHandler != nullptr; });
    // Thirty seconds without any input: a level that ended on a short timer would no longer be
    // playing at the check below.
    Eng().RunFor(30.0);
    EXPECT_TRUE(Service<templ::GameService>().IsGamePlaying());
    // The false does not stand for a failed level: the game service reports a win afterwards.
    testHandler->CompleteLevel(false);
    Eng().RunFrames(1);
    EXPECT_EQ(log.Count("Test mini game completed"), 1);
    EXPECT_TRUE(Service<templ::GameService>().IsGameWon());
}

// The test level with the won and fail menus in the game scene and, unless a test takes them away, the
// template's debug options a tester presses.
class TestMiniGamePlayerTest : public TestMiniGameTest {
protected:
    // withDebugOptions must have its final value before this runs, and extraGameScene has to be
    // set before Boot() so that the menus are there when the game scene is built. It returns once
    // the game is being played, so tests start in the middle of a level.
    void SetUp() override {
        TestMiniGameTest::SetUp();
        if (withDebugOptions) templ::RegisterTemplateDebugOptions();
        extraGameScene = [] {
            engine::GameObject& canvas = engine::GameObjectUi::Create("MenuCanvas");
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<templ::MenuService>();
            // Each menu's name is paired with the state it belongs to; the state picks the
            // component type below and is then stored in the menu.
            for (auto [name, state] : {std::pair{"GameWonMenu", templ::GameState::Won},
                                       std::pair{"GameFailMenu", templ::GameState::Failed}}) {
                engine::GameObject& go = engine::GameObjectUi::Create(name, &canvas.GetTransform());
                go.AddComponent<engine::CanvasGroup>();
                // The cast gives both branches a common type, BaseMenu&, as the two menu classes
                // do not convert to each other.
                templ::BaseMenu& menu =
                    state == templ::GameState::Won
                        ? static_cast<templ::BaseMenu&>(go.AddComponent<templ::GameWonMenu>())
                        : go.AddComponent<templ::GameFailMenu>();
                menu.gameState = state;
            }
        };
        Boot();
        RunUntil([this] { return testHandler != nullptr && Service<templ::GameService>().IsGamePlaying(); });
    }
    // Steps frames until the player's task ends; the frames it took.
    int Finish(engine::Task<>& task) {
        int frames = 0;
        // The limit of 2000 frames turns a task that hangs into a failed expectation instead of an
        // endless loop.
        for (; !task.IsDone() && frames < 2000; ++frames)
            Eng().RunFrames(1);
        EXPECT_TRUE(task.IsDone());
        return frames;
    }

    // Read in SetUp(), so a derived fixture has to change it before calling the base version.
    bool withDebugOptions = true;
    engine::ScriptedPlayer player{"Tester"};
};

TEST_F(TestMiniGamePlayerTest, PressesWinOrFailAfterALookAndReturnsWhenTheResultMenuShows) {
    struct Case {
        bool win;
        templ::GameState state;
    };
    for (const Case& c : {Case{true, templ::GameState::Won}, Case{false, templ::GameState::Failed}}) {
        // The fixture has already booted for the first case. The second gets a complete new run,
        // so that the won state and its menu cannot carry over into the failing case.
        if (!c.win) {
            TearDown();
            SetUp();
        }
        auto play = testminigame::TestMiniGamePlayer::Play(player, c.win);
        Eng().RunFrames(30);
        // Still looking: nothing pressed yet.
        EXPECT_TRUE(Service<templ::GameService>().IsGamePlaying()) << c.win;
        const int frames = Finish(play);
        EXPECT_NO_THROW(play.Result());
        // These frames come on top of the 30 already run, so the whole play takes at least 60.
        EXPECT_GE(frames, 30);
        EXPECT_EQ(Service<templ::GameService>().CurrentGameState(), c.state) << c.win;
        // Only the menu for the expected result is looked up; both exist in the scene, so it is
        // the visibility check that shows the right one was opened.
        const templ::BaseMenu* shown =
            c.win ? static_cast<const templ::BaseMenu*>(engine::FindObjectOfType<templ::GameWonMenu>())
                  : engine::FindObjectOfType<templ::GameFailMenu>();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->IsVisible()) << c.win;
    }
}

class TestMiniGamePlayerWithoutOptionsTest : public TestMiniGamePlayerTest {
protected:
    void SetUp() override {
        // Set ahead of the base call, which registers the options and boots in one go; afterwards
        // it would have no effect.
        withDebugOptions = false;
        TestMiniGamePlayerTest::SetUp();
    }
};

TEST_F(TestMiniGamePlayerWithoutOptionsTest, WithoutTheDebugButtonItStopsSayingSo) {
    auto play = testminigame::TestMiniGamePlayer::Play(player, true);
    Finish(play);
    // Finish() sees a failed task as done too; the PlayerTimeout comes out when Result() is
    // called.
    EXPECT_THROW(play.Result(), engine::PlayerTimeout);
    // The log has to name the option that was looked for, and the game must still be playing
    // because nothing was pressed.
    EXPECT_GE(log.Count("Game/WinGame"), 1);
    EXPECT_TRUE(Service<templ::GameService>().IsGamePlaying());
}

} // namespace
