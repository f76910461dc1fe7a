/*
 * Works the template's debug options through their "Group/Name" paths and checks what reaches the
 * game, level and score services. The first test reads them without booting, to see the fallback
 * values, and the others call BootToLevel first. Set can return true for a write that was refused
 * or had nothing to act on, so the tests judge such a write by the log line or by reading the
 * value back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/debug/DebugOptionsRegistry.h"
#include "template/levels/ScoreService.h"
#include "template/levels/TemplateDebugOptions.h"

using namespace levels_test;
using engine::DebugOptionsRegistry;
using templ::GameState;

namespace {

// The level flow with a score service and the template's debug options registered.
class TemplateDebugOptionsTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        extraGameScene = [] {
            engine::GameObject::Create("ScoreService").AddComponent<templ::ScoreService>();
        };
        templ::RegisterTemplateDebugOptions();
    }
};

TEST_F(TemplateDebugOptionsTest, ReadsFallBackToNeutralValuesWithoutServices) {
    struct Case {
        const char* name;
        engine::DebugValue expected;
    };
    // The finger scale falls back to 1 rather than 0. The game state reads as the name of the
    // state, although the tests below write it as the enum's integer.
    const std::vector<Case> cases = {
        {"Game/GameState", std::string("Failed")},
        {"Game/Level", 0},
        {"Economy/Currency", 0.0},
        {"Finger/IsHandActive", false},
        {"Finger/Scale", 1.0f},
        {"Finger/ImageIndex", 0},
        {"Finger/HandRotation", 0.0f},
        {"Shadows/IsShadowsActive", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DebugOptionsRegistry::Get(c.name), c.expected);
    }
}

TEST_F(TemplateDebugOptionsTest, MarketingWritesWithoutAMarketingServiceAreRefusedWithALine) {
    BootToLevel();
    EXPECT_TRUE(DebugOptionsRegistry::Set("Finger/Scale", 2.0f));
    EXPECT_EQ(log.Count("Debug option Scale: no marketing finger to act on."), 1);
    EXPECT_TRUE(DebugOptionsRegistry::Set("Shadows/IsShadowsActive", true));
    EXPECT_EQ(log.Count("Debug option IsShadowsActive: no service to act on."), 1);
}

TEST_F(TemplateDebugOptionsTest, GameStateWrittenAgainRaisesTheStateEventAgain) {
    BootToLevel();
    Eng().RunFor(0.5);
    int raised = 0;
    auto sub = Service<templ::GameService>().OnGameStateChanged.Subscribe([&](GameState) { ++raised; });
    ASSERT_TRUE(DebugOptionsRegistry::Set("Game/GameState", static_cast<int>(GameState::Playing)));
    // This write repeats the state just set, so a count of 2 shows that an equal value is not
    // filtered out and listeners hear it again.
    ASSERT_TRUE(DebugOptionsRegistry::Set("Game/GameState", static_cast<int>(GameState::Playing)));
    EXPECT_EQ(raised, 2);
}

TEST_F(TemplateDebugOptionsTest, LevelWrittenThenLoadGameSceneReloadsWithoutAnAdAtThatLevel) {
    BootToLevel();
    Eng().RunFor(0.5);
    // Level numbers count from 0, so 1 selects the second level, the one whose handler logs "Init
    // B" after the reload.
    ASSERT_TRUE(DebugOptionsRegistry::Set("Game/Level", 1));
    Calls().clear();
    // Cleared so that the wait below ends on the handler of the reloaded scene and not on the one
    // left from the first load.
    handler = nullptr;
    ASSERT_TRUE(DebugOptionsRegistry::Invoke("Scenes/LoadGameScene"));
    RunUntil([this] { return handler != nullptr; });
    EXPECT_TRUE(CallsStartingWith("interstitial").empty());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init B"}));
    // A negative level number is refused.
    EXPECT_TRUE(DebugOptionsRegistry::Set("Game/Level", -1));
    // The refused write leaves the earlier value, 1, in place.
    EXPECT_EQ(DebugOptionsRegistry::Get("Game/Level"), engine::DebugValue(1));
}

TEST_F(TemplateDebugOptionsTest, ScoresClampOnlyTheCurrentScore) {
    BootToLevel();
    ASSERT_TRUE(DebugOptionsRegistry::Set("Score/CurrentScore", -5.0));
    ASSERT_TRUE(DebugOptionsRegistry::Set("Score/BestScore", -5.0));
    EXPECT_EQ(DebugOptionsRegistry::Get("Score/CurrentScore"), engine::DebugValue(0.0));
    EXPECT_EQ(DebugOptionsRegistry::Get("Score/BestScore"), engine::DebugValue(-5.0));
}

TEST_F(TemplateDebugOptionsTest, WinFailAndSkipButtonsDriveTheGameService) {
    BootToLevel();
    Eng().RunFor(0.5);
    ASSERT_TRUE(DebugOptionsRegistry::Invoke("Game/SkipGame"));
    EXPECT_TRUE(Service<templ::GameService>().IsGameSkipped());
    // A skip moves the level on just as a win does: the number goes from 0 to 1 here, and the win
    // at the end brings it to 2. The failure in between does not count as progress.
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 1);
    ASSERT_TRUE(DebugOptionsRegistry::Invoke("Game/FailGame"));
    EXPECT_TRUE(Service<templ::GameService>().IsGameFailed());
    ASSERT_TRUE(DebugOptionsRegistry::Invoke("Game/WinGame"));
    EXPECT_EQ(Service<templ::LevelService>().CurrentLevelNumber(), 2);
}

} // namespace
