/*
 * Drives debug options from their registration to the game state behind them, by command-line text
 * and by typed calls. A container declares each option with callbacks on a plain state object; the
 * tests address options by name, then check the value read back, the state object and the log. The
 * fixture registers one container before each test, and the log capture lets a test count the
 * errors of a single call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// The label list given to AddEnum follows this order, so the text "1" selects Playing and "9" is
// out of range.
enum class GameState { Idle, Playing, Won, Failed };

// Holds the state the options read and write, as a game's services would.
struct Game {
    bool rewardedSkipped = false;
    int level = 0;
    float timeScale = 1.0f;
    double score = 0.0;
    std::string userName = "player";
    GameState state = GameState::Idle;
    int version = 7;
    std::vector<std::string> pressed;
};

// The callbacks keep a reference to the game passed in, so that object must exist for as long as
// an option is read, set or pressed.
class GameOptions : public DebugOptions {
public:
    explicit GameOptions(Game& game) : DebugOptions("Game") {
        AddBool(
            "Ads", "IsRewardedSkipped", [&game] { return game.rewardedSkipped; },
            [&game](bool on) { game.rewardedSkipped = on; });
        // The setter raises negative input to 0, so "Flow/Level=-5" succeeds and reads back as 0.
        // The limit belongs to the callback, not to the option.
        AddInt(
            "Flow", "Level", [&game] { return game.level; }, [&game](int v) { game.level = v < 0 ? 0 : v; });
        AddFloat(
            "Time", "TimeScale", [&game] { return game.timeScale; },
            [&game](float v) { game.timeScale = v; });
        AddDouble(
            "Economy", "CurrentScore", [&game] { return game.score; }, [&game](double v) { game.score = v; });
        AddString(
            "Profile", "UserName", [&game] { return game.userName; },
            [&game](std::string v) { game.userName = std::move(v); });
        AddEnum<GameState>(
            "Flow", "GameState", {"Idle", "Playing", "Won", "Failed"}, [&game] { return game.state; },
            [&game](GameState s) { game.state = s; });
        // With no setter given, the option is read-only and a write to it is refused.
        AddInt("Build", "Version", [&game] { return game.version; });
        AddButton("Flow", "WinGame", [&game] { game.pressed.push_back("WinGame"); });
        // The exception must not reach the caller: pressing this button returns false and logs the
        // exception's text.
        AddButton("Flow", "Broken", [] { throw std::runtime_error("no game service"); });
    }
};

class DebugOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { DebugOptionsRegistry::Add<GameOptions>(game); }
    // Members are built from top to bottom and destroyed in reverse, so the engine exists before
    // the log capture and the game and goes last. SetUp runs once all three are there.
    Engine engine;
    LogCapture log;
    Game game;
};

} // namespace

TEST_F(DebugOptionsTest, OptionsAreListedInDeclarationOrderWithTheirKinds) {
    std::vector<std::string> names;
    for (DebugOption* option : DebugOptionsRegistry::List())
        names.push_back(option->FullName() + " " + option->KindText());
    // A full name is the option's group and name; the container's own name, "Game", is no part of
    // it. The kind text of an enum spells out its labels.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Ads/IsRewardedSkipped bool", "Flow/Level int", "Time/TimeScale float",
                         "Economy/CurrentScore double", "Profile/UserName string",
                         "Flow/GameState one of: Idle, Playing, Won, Failed", "Build/Version int",
                         "Flow/WinGame button", "Flow/Broken button"}));
    EXPECT_TRUE(DebugOptionsRegistry::Find("Build/Version")->IsReadOnly());
    EXPECT_EQ(DebugOptionsRegistry::Containers().front()->ContainerName(), "Game");
}

TEST_F(DebugOptionsTest, CommandLineOptionsSetPropertiesAndPressButtons) {
    struct Case {
        std::string text;
        bool ok;
        std::string option; // read back afterwards ("" for none)
        std::string value;
        // Empty means that the log text of this case is not checked.
        std::string logLine;
    };
    // The cases share one game and run in order, so a refused value is expected to leave the
    // result of an earlier case: "4.5" still reads 0 because "-5" was raised to 0 before it. A
    // bool named without a value ends up True, while an int without one is refused. The text is
    // split at the first '=', which is why "Ann = B" arrives whole.
    std::vector<Case> cases = {
        {"Ads/IsRewardedSkipped=true", true, "Ads/IsRewardedSkipped", "True",
         "Debug option 'Ads/IsRewardedSkipped' = True"},
        {"Ads/IsRewardedSkipped=OFF", true, "Ads/IsRewardedSkipped", "False", ""},
        {"Ads/IsRewardedSkipped", true, "Ads/IsRewardedSkipped", "True", ""},
        {"IsRewardedSkipped=0", true, "Ads/IsRewardedSkipped", "False", ""},
        {"Flow/Level=4", true, "Flow/Level", "4", "Debug option 'Flow/Level' = 4"},
        {"Flow/Level=-5", true, "Flow/Level", "0", ""},
        {"Flow/Level=4.5", false, "Flow/Level", "0",
         "Bad value '4.5' for debug option 'Flow/Level' (expects int)"},
        {"Flow/Level", false, "Flow/Level", "0", "Debug option 'Flow/Level' needs a value (int)"},
        {"Time/TimeScale=0.25", true, "Time/TimeScale", "0.25", ""},
        {"Time/TimeScale=fast", false, "Time/TimeScale", "0.25",
         "Bad value 'fast' for debug option 'Time/TimeScale' (expects float)"},
        {"Economy/CurrentScore=1e3", true, "Economy/CurrentScore", "1000", ""},
        {"Profile/UserName=Ann = B", true, "Profile/UserName", "Ann = B", ""},
        {"Profile/UserName=", true, "Profile/UserName", "", ""},
        {"Flow/GameState=won", true, "Flow/GameState", "Won", ""},
        {"Flow/GameState=1", true, "Flow/GameState", "Playing", ""},
        {"Flow/GameState=Lost", false, "Flow/GameState", "Playing",
         "Bad value 'Lost' for debug option 'Flow/GameState' (expects one of: Idle, Playing, Won, Failed)"},
        {"Flow/GameState=9", false, "Flow/GameState", "Playing", ""},
        {"Build/Version=8", false, "Build/Version", "7", "Debug option 'Build/Version' is read-only"},
        {"Flow/WinGame", true, "", "", "Debug option 'Flow/WinGame' invoked"},
        {"Flow/WinGame=1", false, "", "", "Debug option 'Flow/WinGame' is a button and takes no value"},
        {"Flow/Broken", false, "", "", "Debug option 'Flow/Broken' failed: no game service"},
        {"Flow/Lose", false, "", "", "Unknown debug option 'Flow/Lose'"},
        {"flow/level=3", false, "", "", "Unknown debug option 'flow/level'"},
        {"=3", false, "", "", "Debug option '=3' has no name; use NAME or NAME=VALUE"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so the error count below belongs to this call alone.
        log.Clear();
        EXPECT_EQ(ApplyDebugOption(c.text), c.ok);
        if (!c.option.empty()) {
            // No case expects "?", so an option that cannot be read fails the comparison.
            EXPECT_EQ(DebugOptionsRegistry::GetText(c.option).value_or("?"), c.value);
        }
        if (!c.logLine.empty()) {
            EXPECT_TRUE(log.Contains(c.logLine));
        }
        if (!c.ok) {
            // A refusal is reported once, even where no particular text is expected.
            EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        }
    }
    // One entry only: "Flow/WinGame=1" was refused without pressing the button.
    EXPECT_EQ(game.pressed, std::vector<std::string>{"WinGame"});
    EXPECT_EQ(game.state, GameState::Playing);
    EXPECT_FLOAT_EQ(game.timeScale, 0.25f);
}

TEST_F(DebugOptionsTest, TypedAccessFromTestsChecksTheKind) {
    EXPECT_TRUE(DebugOptionsRegistry::Set("Flow/Level", 12));
    EXPECT_EQ(game.level, 12);
    EXPECT_TRUE(DebugOptionsRegistry::Set("Time/TimeScale", 2)) << "an int is taken for a float";
    EXPECT_FLOAT_EQ(game.timeScale, 2.0f);
    // std::get<float> throws if the variant holds another type, so this also shows that the int 2
    // was stored and read back as a float.
    EXPECT_EQ(std::get<float>(*DebugOptionsRegistry::Get("Time/TimeScale")), 2.0f);
    EXPECT_TRUE(DebugOptionsRegistry::Set("Flow/GameState", std::string("Failed")));
    EXPECT_EQ(game.state, GameState::Failed);

    // Typed access does not parse text: the string "12" is refused here, though "Flow/Level=12" is
    // the kind of text the command line accepts.
    EXPECT_FALSE(DebugOptionsRegistry::Set("Flow/Level", std::string("12")));
    EXPECT_TRUE(log.Contains("Bad value '12' for debug option 'Flow/Level' (expects int)"));
    // The leniency of int to float does not extend to bool; a 1 is refused.
    EXPECT_FALSE(DebugOptionsRegistry::Set("Ads/IsRewardedSkipped", 1));
    EXPECT_FALSE(DebugOptionsRegistry::Get("Nope").has_value());
    EXPECT_TRUE(log.Contains("Unknown debug option 'Nope'"));
    // Only buttons can be invoked, and Level is a value.
    EXPECT_FALSE(DebugOptionsRegistry::Invoke("Flow/Level"));
    EXPECT_TRUE(DebugOptionsRegistry::Invoke("Flow/WinGame"));
    EXPECT_EQ(game.pressed.size(), 1u);
}

TEST_F(DebugOptionsTest, BareNamesWorkOnlyWhenUniqueAndTheFirstRegisteredWins) {
    Game other;
    auto& second = DebugOptionsRegistry::Add<GameOptions>(other);
    // The second container repeats all nine full names, and each clash logs its own line.
    EXPECT_EQ(log.Count("is already registered; the first one is used"), 9);
    EXPECT_EQ(DebugOptionsRegistry::Find("Level"), nullptr) << "two containers have it";
    EXPECT_TRUE(ApplyDebugOption("Flow/Level=3"));
    EXPECT_EQ(game.level, 3) << "the first registered wins";
    EXPECT_EQ(other.level, 0);

    EXPECT_TRUE(DebugOptionsRegistry::Unregister(second));
    // With the second container gone the bare name is unique again, so the lookup that gave null
    // above now succeeds.
    EXPECT_NE(DebugOptionsRegistry::Find("Level"), nullptr);
    EXPECT_FALSE(DebugOptionsRegistry::Unregister(second));
}
