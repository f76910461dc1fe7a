/*
 * Tests the game service's state changes together with what they report to the level framework and
 * do to the level number. Framework hooks and a state listener write to one shared list, Calls(),
 * so a single comparison covers both content and order. The parameterised test runs one operation
 * per row from a given starting state. The remaining tests cover repeated assignments, the
 * new-user flag, listeners and the framework without hooks.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"

using namespace levels_test;
using templ::GameState;

namespace {

// The game and level services on their own objects at level number 4 (level B of the fallback set).
class GameStates : public LevelFlowTest {
protected:
    // The data and level services are created before the game service, whose operations report the
    // level and move its number. The level service stays inactive until its setup and number are
    // in place.
    void SetUp() override {
        LevelFlowTest::SetUp();
        MakeLocatorAndSaves();
        data = &engine::GameObject::Create("DataService").AddComponent<templ::DataService>();
        auto& go = engine::GameObject::Create("LevelService");
        go.SetActive(false);
        levelService = &go.AddComponent<templ::LevelService>();
        levelService->dynamicLevelSetup = setup;
        levelService->SetCurrentLevelNumber(4);
        go.SetActive(true);
        game = &engine::GameObject::Create("GameService").AddComponent<templ::GameService>();
        game->OnGameStateChanged.Add(
            [](GameState state) { Calls().push_back("state " + std::to_string(static_cast<int>(state))); });
        // Drops whatever the setup itself recorded, so that a test sees its own entries alone.
        Calls().clear();
    }

    templ::DataService* data = nullptr;
    templ::LevelService* levelService = nullptr;
    templ::GameService* game = nullptr;
};

// One row of the table: the state to start from, the member function to call and the results to
// expect. The level number before the call is 4 in every row.
struct Transition {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    GameState from;
    // Holds a pointer to a member function, which std::function calls on the service passed in.
    std::function<void(templ::GameService&)> operation;
    std::vector<std::string> calls; // facade calls and state notices, in order
    int levelNumberAfter;
};

class GameTransitions : public GameStates, public ::testing::WithParamInterface<Transition> {};

} // namespace

TEST_P(GameTransitions, ReportsToTheFrameworkMovesTheNumberAndRaisesTheState) {
    const Transition& t = GetParam();
    game->SetCurrentGameState(t.from);
    // Assigning the starting state raises a notice of its own, which must not count as a result of
    // the operation.
    Calls().clear();
    t.operation(*game);
    EXPECT_EQ(Calls(), t.calls);
    EXPECT_EQ(levelService->CurrentLevelNumber(), t.levelNumberAfter);
}

// The numbers in the notices are the enum values: 0 Ready, 1 Playing, 2 Paused, 3 Won, 4 Failed, 5
// Skipped. Winning and skipping report level 4 and leave the number at 5, so the report uses the
// number from before the move. Skipping from Ready first reports a start, without raising Playing
// in between.
INSTANTIATE_TEST_SUITE_P(
    Operations, GameTransitions,
    ::testing::Values(
        Transition{
            "Start", GameState::Ready, &templ::GameService::StartGame, {"started 4 B ''", "state 1"}, 4},
        Transition{"StartAgainWhilePlaying",
                   GameState::Playing,
                   &templ::GameService::StartGame,
                   {"started 4 B ''", "state 1"},
                   4},
        Transition{
            "Win", GameState::Playing, &templ::GameService::WinGame, {"played 4 B won '' ad", "state 3"}, 5},
        Transition{"Fail",
                   GameState::Playing,
                   &templ::GameService::FailGame,
                   {"played 4 B lost '' ad", "state 4"},
                   4},
        Transition{"SkipWhilePlaying",
                   GameState::Playing,
                   &templ::GameService::SkipGame,
                   {"played 4 B lost 'skipped' ad", "state 5"},
                   5},
        Transition{"SkipWhileReady",
                   GameState::Ready,
                   &templ::GameService::SkipGame,
                   {"started 4 B ''", "played 4 B lost 'skipped' ad", "state 5"},
                   5},
        Transition{"Pause", GameState::Playing, &templ::GameService::PauseGame, {"state 2"}, 4},
        Transition{"Resume", GameState::Paused, &templ::GameService::ResumeGame, {"state 1"}, 4},
        Transition{"Init", GameState::Won, &templ::GameService::InitGame, {"state 0"}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStates, EveryAssignmentRaisesAlsoWithTheSameValue) {
    game->SetCurrentGameState(GameState::Won);
    game->SetCurrentGameState(GameState::Won);
    // Two entries show that the setter does not filter out an unchanged value; listeners have to
    // cope with repeats.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"state 3", "state 3"}));
    EXPECT_TRUE(game->IsGameWon());
}

TEST_F(GameStates, StartingClearsTheNewUserFlag) {
    // Without this precondition the check after the start could pass on a flag that was never set.
    ASSERT_TRUE(data->IsNewUser());
    game->StartGame();
    EXPECT_FALSE(data->IsNewUser());
}

TEST_F(GameStates, ServiceStartsInReadyAndNotifiesEarlyListeners) {
    auto& go = engine::GameObject::Create("Second");
    // Inactive, so the service does not initialise itself before the listener is attached.
    go.SetActive(false);
    auto& second = go.AddComponent<templ::GameService>();
    second.OnGameStateChanged.Add(
        [](GameState state) { Calls().push_back("early " + std::to_string(static_cast<int>(state))); });
    // Registered services are not replaced; the new one still initialises itself.
    second.Init();
    // The list has no "state 0" entry: the first service's listener is not touched by the second
    // one's start.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"early 0"}));
    EXPECT_EQ(second.CurrentGameState(), GameState::Ready);
}

TEST_F(GameStates, ListenerMayLeaveWhileTheStateIsRaised) {
    engine::ListenerId self;
    int heard = 0;
    self = game->OnGameStateChanged.Add([&](GameState) {
        ++heard;
        // Removes the listener from inside its own call, so raising the event must tolerate a
        // change to its list. The id is captured by reference and is already assigned when the
        // first state is raised.
        game->OnGameStateChanged.Remove(self);
    });
    game->StartGame();
    game->WinGame();
    EXPECT_EQ(heard, 1);
}

TEST_F(LevelFlowTest, WithoutHooksTheFrameworkFacadeAnswersAndTheShippedSettingsAreRead) {
    // Replaces the fixture's hooks with empty ones, so the calls below reach the facade's own
    // fallbacks.
    templ::LevelFramework::Current() = {};
    int completed = 0;
    templ::LevelFramework::ShowInterstitial("levelcomplete_interstitial", [&] { ++completed; });
    // Without a hook the completion callback still runs, and at once; a flow that waits for it
    // would otherwise hang.
    EXPECT_EQ(completed, 1);
    // An empty callback must be accepted as well.
    templ::LevelFramework::ShowInterstitial("levelcomplete_interstitial", {});
    templ::LevelFramework::InvokeSceneProgress(std::make_shared<engine::AsyncOperation>());
    ASSERT_NE(templ::LevelFramework::Settings(), nullptr);
    EXPECT_EQ(templ::LevelFramework::Settings()->ActiveGameSetup(), "default");
}
