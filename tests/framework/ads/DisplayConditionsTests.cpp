/*
 * Checks the rules that decide whether an interstitial may be shown, both the answer and the log
 * lines that explain it. A table gives each case as ages relative to the moment of asking. The
 * parameterized test turns these into points on the engine clock, replays the rewards and
 * interstitials in time order, and then asks once. A separate test follows the stored state
 * through one sequence of calls. The first-interstitial flag in the preferences and the log level
 * outlast a single test, so the fixture resets both.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "framework/ads/InterstitialAdDisplayConditions.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

using namespace framework;

namespace {

constexpr const char* Key = InterstitialAdDisplayConditions::IsFirstInterstitialDisplayedKey;

// Ages count back from now: with now = 50 and rewardAgo = 40 the reward is granted at second 10.
// An age must not exceed now, since the clock starts at zero. A case with an interstitialAgo of 0
// or more also needs returning = true, because replaying that interstitial sets the stored flag.
struct RulesCase {
    const char* name;
    bool returning;         // an interstitial has ended on this installation before
    double rewardAgo;       // < 0: no reward granted in this run
    double interstitialAgo; // < 0: no interstitial ended in this run
    int games;
    double now; // seconds since the start
    float frequency;
    float rewardedDelay;
    bool allowed;
    std::vector<std::string> lines; // fragments of the rules' lines, in order
};

class DisplayConditionsTest : public ::testing::TestWithParam<RulesCase> {
protected:
    DisplayConditionsTest() {
        // The expected lines include explanations of the decision, so the level is lowered to
        // DEBUG before the rules run, and the destructor puts it back to ERROR.
        ZuvoLog::SetLogLevel(ZuvoLogLevel::DEBUG);
        engine::Preferences::DeleteKey(Key);
        listening = ZuvoLog::OnLog().Subscribe([this](const std::string& tag, const std::string& message) {
            if (tag == InterstitialAdDisplayConditions::TAG) lines.push_back(message);
        });
    }
    ~DisplayConditionsTest() override {
        engine::Preferences::DeleteKey(Key);
        ZuvoLog::SetLogLevel(ZuvoLogLevel::ERROR);
    }
    void RunUntil(double seconds) {
        // The small tolerance stops rounding in the summed frame times from costing an extra
        // frame: a clock at 11.9999999999 already counts as 12.
        while (engine::Time::RealtimeSinceStartup() + 1e-9 < seconds)
            engine.RunFrame();
    }

    engine::Engine engine;
    ZuvoFrameworkSettings settings = MakeShippedFrameworkSettings();
    std::vector<std::string> lines;
    engine::Subscription listening;
};

TEST_P(DisplayConditionsTest, AreConditionsMet) {
    const RulesCase& c = GetParam();
    ASSERT_TRUE(settings.FromJson({{"interstitialFrequency", c.frequency},
                                   {"delayBetweenRewardedVideoAndInterstitial", c.rewardedDelay}}));
    // The flag is set before the rules object exists, as it would be on an installation that
    // starts again.
    if (c.returning) engine::Preferences::SetInt(Key, 1);
    InterstitialAdDisplayConditions rules(settings);
    for (int i = 0; i < c.games; ++i)
        rules.GamePlayed();
    struct Stamp {
        double at;
        bool reward;
    };
    std::vector<Stamp> stamps;
    if (c.rewardAgo >= 0) stamps.push_back({c.now - c.rewardAgo, true});
    if (c.interstitialAgo >= 0) stamps.push_back({c.now - c.interstitialAgo, false});
    // The clock runs forward only, so the earlier event has to be replayed first, whichever kind
    // it is.
    std::sort(stamps.begin(), stamps.end(), [](const Stamp& a, const Stamp& b) { return a.at < b.at; });
    for (const Stamp& stamp : stamps) {
        RunUntil(stamp.at);
        if (stamp.reward) {
            rules.RewardedVideoDisplayed(true);
        } else {
            // The count is read before the call because InterstitialDisplayed sets it to zero.
            int games = rules.GamesPlayedSinceLastInterstitial();
            rules.InterstitialDisplayed();
            for (int i = 0; i < games; ++i)
                rules.GamePlayed(); // the case's games count from the last interstitial
        }
    }
    RunUntil(c.now);
    // Replaying a reward writes a line of its own, so the list is emptied to leave just those
    // written by the decision.
    lines.clear();
    EXPECT_EQ(rules.AreConditionsMet(), c.allowed);
    // This has to be an assertion that stops the test: the loop below indexes both lists by the
    // same i.
    ASSERT_EQ(lines.size(), c.lines.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << lines[i];
}

const std::string NotMet = "Conditions are not met, not showing an interstitial.";
const std::string TimeOk = "Time since last interstitial is OK to display a new one.";
// One line covers two ways to pass: enough time since the reward, or enough games since the
// interstitial.
const std::string BothOk = "Time since last rewarded video or Games played since last interstitial is OK to "
                           "display an interstitial.";

// A time never stamped is -1, which is why a question at second 20 reports 21s and one at second
// 40 reports 41s. A reward stamps the interstitial time as well, so in RewardHoldsBackWithFewGames
// both lines report 40. There 40 of 30 seconds passes the first test, but 40 of 60 seconds and 1
// of 3 games both fail, so the answer is no. GamesOutweighTheReward differs just in having 3 of 3
// games, and that is enough.
INSTANTIATE_TEST_SUITE_P(
    Rules, DisplayConditionsTest,
    ::testing::Values(
        RulesCase{"FreshTooEarly",
                  false,
                  -1,
                  -1,
                  5,
                  5.0,
                  30,
                  5,
                  false,
                  {"s / 10s and at level: 5 / 3before first interstitial)."}},
        RulesCase{"FreshTooFewGames",
                  false,
                  -1,
                  -1,
                  2,
                  12.0,
                  30,
                  5,
                  false,
                  {"Not showing interstitial (only played 12"}},
        RulesCase{
            "FreshAllowed", false, -1, -1, 3, 12.0, 30, 5, true, {"Showing first interstitial after 12"}},
        RulesCase{"FreshAfterReward",
                  false,
                  2.0,
                  -1,
                  3,
                  12.0,
                  30,
                  5,
                  false,
                  {"First interstitial is skipped. Player watched a Rewarded."}},
        // Nothing was shown in this run: a time never stamped holds nothing back.
        RulesCase{"ReturningNothingShownYet",
                  true,
                  -1,
                  -1,
                  0,
                  20.0,
                  30,
                  5,
                  true,
                  {"Time since last interstitial ad : 21s / 30s",
                   "Time since last rewarded video ad : 21s / 5s",
                   "Games played since last interstitial ad : 0 / 3", TimeOk, BothOk}},
        RulesCase{"ReturningTooSoon",
                  true,
                  -1,
                  20.0,
                  5,
                  40.0,
                  30,
                  5,
                  false,
                  {"Time since last interstitial ad : 20", "Time since last rewarded video ad : 41s / 5s",
                   "Games played since last interstitial ad : 5 / 3", NotMet}},
        RulesCase{"ReturningPaced", true, -1, 31.0, 0, 40.0, 30, 5, true, {"", "", "", TimeOk, BothOk}},
        RulesCase{
            "RemoteFrequency", true, -1, 20.0, 0, 40.0, 15, 5, true, {"s / 15s", "", "", TimeOk, BothOk}},
        RulesCase{"RewardHoldsBackWithFewGames",
                  true,
                  40.0,
                  -1,
                  1,
                  50.0,
                  30,
                  60,
                  false,
                  {"Time since last interstitial ad : 40", "Time since last rewarded video ad : 40s / 60s",
                   "Games played since last interstitial ad : 1 / 3", TimeOk,
                   "A rewarded video was played recently...", NotMet}},
        RulesCase{"GamesOutweighTheReward",
                  true,
                  40.0,
                  -1,
                  3,
                  50.0,
                  30,
                  60,
                  true,
                  {"", "", "Games played since last interstitial ad : 3 / 3", TimeOk, BothOk}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reuses the fixture's setup for a plain test. There is no case behind it, so GetParam must not be
// called here.
class DisplayConditionsStateTest : public DisplayConditionsTest {};

TEST_F(DisplayConditionsStateTest, EndedInterstitialSetsTheFlagOnceAndClearsTheCount) {
    InterstitialAdDisplayConditions rules(settings);
    EXPECT_FALSE(InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed());
    rules.GamePlayed();
    rules.GamePlayed();
    // A video that ended without a reward leaves both times at -1 and writes nothing.
    rules.RewardedVideoDisplayed(false);
    EXPECT_EQ(rules.LastRewardedVideoTime(), -1.0f);
    EXPECT_EQ(rules.LastInterstitialTime(), -1.0f);
    EXPECT_TRUE(lines.empty());
    // Moves the clock off zero so that the stamps that follow can be told from the start of the
    // run.
    engine.RunFor(1.0);
    rules.RewardedVideoDisplayed(true);
    // The whole list is compared, which also shows that counting games wrote no line.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "Rewarded Videos Delay Fullscreen is enabled. Delaying the next interstitial by 5..."}));
    // The reward moves the interstitial time too, and that is how it delays the next interstitial.
    EXPECT_EQ(rules.LastRewardedVideoTime(), rules.LastInterstitialTime());
    EXPECT_EQ(rules.GamesPlayedSinceLastInterstitial(), 2) << "a reward does not clear the count";
    rules.InterstitialDisplayed();
    EXPECT_EQ(engine::Preferences::GetInt(Key), 1);
    EXPECT_EQ(rules.GamesPlayedSinceLastInterstitial(), 0);
    EXPECT_GT(rules.LastInterstitialTime(), 0.9f);
    // Passing false after the flag has been set has no effect, so an installation cannot fall back
    // to the rules for a first interstitial.
    InterstitialAdDisplayConditions::SetIsFirstInterstitialDisplayed(false);
    EXPECT_TRUE(InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed()) << "never goes back";
    EXPECT_EQ(rules.ToString(),
              "Interstitial display conditions = 10s before the first interstitial, 30s OR 3 max "
              "games between two interstitial ads.");
}

} // namespace
