/*
 * Exercises the static ZuvoFramework facade with and without a running framework behind it. In the
 * first case events travel from the ad service or the handler through the facade to the fixture's
 * counters, and calls travel the other way, down to the simulated ad SDK whose call log is
 * counted. In the second case there is no handler, and the facade must still answer callbacks so
 * that a waiting game can go on. Ad loading takes simulated time, so the tests advance the engine
 * before they look at results.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/platform/Sdk.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "framework/ads/AdService.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/startup/StartupTest.h"
#include "framework/startup/ZuvoFramework.h"
#include "framework/startup/ZuvoFrameworkHandler.h"
#include "framework/startup/ZuvoLog.h"

using namespace framework;
using framework::testing::StartupRun;

namespace {

// A booted framework whose ad SDK is ready, with counters on the facade's events.
class FacadeTest : public ::testing::Test {
protected:
    // The counters are attached only after three simulated seconds, so events raised during the
    // boot are not in them. A test that cares about the boot has to read the facade's state
    // instead.
    void SetUp() override {
        run.Boot();
        run.engine.RunFor(3.0);
        handler = ZuvoFrameworkHandler::Instance();
        ASSERT_NE(handler, nullptr);
        ads = handler->AdsService();
        ASSERT_NE(ads, nullptr);
        subscriptions.push_back(
            ZuvoFramework::OnBannerLoaded().Subscribe([this](float h) { loadedHeights.push_back(h); }));
        subscriptions.push_back(ZuvoFramework::OnBannerFailed().Subscribe([this] { ++failed; }));
        subscriptions.push_back(ZuvoFramework::OnRewardedAvailabilityChanged().Subscribe(
            [this](bool a) { rewarded.push_back(a); }));
        subscriptions.push_back(ZuvoFramework::OnInterstitialAvailabilityChanged().Subscribe(
            [this](bool a) { interstitial.push_back(a); }));
        subscriptions.push_back(
            ZuvoFramework::OnApplicationPaused().Subscribe([this] { pauses.push_back("paused"); }));
        subscriptions.push_back(
            ZuvoFramework::OnApplicationResumed().Subscribe([this] { pauses.push_back("resumed"); }));
    }

    // Counts how often the SDK received the named call since its log began. Tests that need only
    // the calls of their own steps take the number first and compare.
    int AdCalls(const std::string& name) const {
        auto names = engine::Sdk::SimulatedAds().Calls().Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    StartupRun run;
    ZuvoFrameworkHandler* handler = nullptr;
    AdService* ads = nullptr;
    // Declared after run, so the subscriptions are destroyed before the framework whose events
    // they listen to.
    std::vector<engine::Subscription> subscriptions;
    std::vector<float> loadedHeights;
    int failed = 0;
    std::vector<bool> rewarded, interstitial;
    std::vector<std::string> pauses;
};

// Init hooks the facade up to the ad service and may be called repeatedly. If each call added
// another forwarder, the two invocations would arrive as 50, 50, 64, 64 instead of 50, 64.
TEST_F(FacadeTest, ReRaisesTheAdServicesEventsOnceEvenAfterASecondInit) {
    ZuvoFramework::Init();
    ZuvoFramework::Init();
    loadedHeights.clear();
    ads->OnBannerLoaded.Invoke(50.0f);
    ads->OnBannerLoaded.Invoke(64.0f);
    EXPECT_EQ(loadedHeights, (std::vector<float>{50.0f, 64.0f}));
    // The height follows the latest load, so 64 replaces 50.
    EXPECT_FLOAT_EQ(ZuvoFramework::BannerHeight(), 64.0f);
    EXPECT_TRUE(ZuvoFramework::IsBannerLoaded());
    ads->OnBannerFailed.Invoke();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ZuvoFramework::IsBannerLoaded());
    rewarded.clear();
    interstitial.clear();
    ads->OnRewardedAvailabilityChanged.Invoke(true);
    ads->OnInterstitialAvailabilityChanged.Invoke(false);
    EXPECT_EQ(rewarded, std::vector<bool>{true});
    EXPECT_EQ(interstitial, std::vector<bool>{false});

    handler->OnApplicationPause(true);
    handler->OnApplicationPause(false);
    // The ad service's full-screen notices reach the pause callback too.
    ads->OnInterstitialShown.Invoke(true);
    // The flag tells whether the ad is on screen: true pauses the game, false resumes it. Either
    // kind of ad can deliver either half.
    ads->OnRewardedShown.Invoke(false);
    EXPECT_EQ(pauses, (std::vector<std::string>{"paused", "resumed", "paused", "resumed"}));
}

TEST_F(FacadeTest, BannerFromTheSdkSetsTheFacadesState) {
    // The SDK's banner loaded during the boot: the forwarders were in place before the SDK started.
    EXPECT_TRUE(ZuvoFramework::IsBannerLoaded());
    EXPECT_FLOAT_EQ(ZuvoFramework::BannerHeight(), 50.0f);
    ZuvoFramework::HideBanner();
    // Hiding is reported through the failure event, so a listener that reserves room for the
    // banner needs no separate signal to give it back.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ZuvoFramework::IsBannerLoaded());
    EXPECT_FALSE(ads->IsBannerShowing());
}

// With the skip switches on, a show call must behave like a finished ad without touching the SDK:
// the rewarded callback gets true and the interstitial callback runs, both before the call
// returns.
TEST_F(FacadeTest, TesterSwitchesSkipAdsAndAnswerAtOnce) {
    ZuvoFramework::SetIsRewardedSkipped(true);
    ZuvoFramework::SetIsInterstitialSkipped(true);
    const int rewardedShows = AdCalls("ShowRewardedVideo");
    const int interstitialShows = AdCalls("ShowInterstitial");
    std::vector<bool> answers;
    ZuvoFramework::ShowRewardedVideo("gamefailmenuretry_rewarded",
                                     [&](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, std::vector<bool>{true}) << "answered inside the call";
    EXPECT_EQ(run.log.Count("Tester skipped rewarded video."), 1);
    // A null callback is allowed on the skip path, for the rewarded video as well as for the
    // interstitial below.
    ZuvoFramework::ShowRewardedVideo("gamefailmenuretry_rewarded", nullptr);
    int completed = 0;
    ZuvoFramework::ShowInterstitial("levelcomplete_interstitial", [&] { ++completed; });
    ZuvoFramework::ShowInterstitial("levelcomplete_interstitial", nullptr);
    EXPECT_EQ(completed, 1);
    // A show that was merely delayed would reach the SDK in this time, and a second answer would
    // turn up in the list.
    run.engine.RunFor(3.0);
    EXPECT_EQ(AdCalls("ShowRewardedVideo"), rewardedShows);
    EXPECT_EQ(AdCalls("ShowInterstitial"), interstitialShows);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(FacadeTest, ForwardsRewardedShowsAndGameCountsToTheAdService) {
    // The first rewarded video is fetched 4 s after the consent step and loads 0.8 s later.
    run.engine.RunFor(3.0);
    ASSERT_TRUE(ZuvoFramework::HasRewardedVideo());
    std::vector<bool> answers;
    ZuvoFramework::ShowRewardedVideo("gamefailmenuretry_rewarded",
                                     [&](bool success) { answers.push_back(success); });
    // Gives the simulated video time to play to its end; the answer comes only then, unlike on the
    // skip path.
    run.engine.RunFor(4.0);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(AdCalls("ShowRewardedVideo"), 1);

    const auto* conditions = ads->DisplayConditions();
    ASSERT_NE(conditions, nullptr);
    // The boot may already have left a count, so the checks are relative: the first game leaves it
    // as it was, the second adds one.
    const int played = conditions->GamesPlayedSinceLastInterstitial();
    ZuvoFramework::OnGameStarted(1, "level1", "");
    ZuvoFramework::OnGamePlayed(1, "level1", true, "", false);
    EXPECT_EQ(conditions->GamesPlayedSinceLastInterstitial(), played) << "canShowAd false: not counted";
    ZuvoFramework::OnGameStarted(2, "level2", "");
    ZuvoFramework::OnGamePlayed(2, "level2", true, "", true);
    EXPECT_EQ(conditions->GamesPlayedSinceLastInterstitial(), played + 1);
    EXPECT_EQ(ZuvoFramework::Settings(), handler->FrameworkSettings());
}

TEST_F(FacadeTest, TracksAProgressionBuiltFromItsFiveFields) {
    std::vector<std::string> records;
    auto listen = ZuvoLog::OnLog().Subscribe([&](const std::string& tag, const std::string& message) {
        // Other log messages can arrive while the listener is attached, so only progression
        // records under the analytics tag are kept.
        if (tag == ZuvoAnalytics::Tag && message.starts_with("# Progression #")) records.push_back(message);
    });
    // No duration is passed, and the record shows it as 0.
    ZuvoFramework::TrackProgression(ProgressionStatus::Fail, "skipped", "level", 4, "Lvl12");
    EXPECT_EQ(records,
              std::vector<std::string>{
                  "# Progression # Status: Fail  -- StatusValue: skipped   -- progression01: level   -- "
                  "progression01IntValue: 4   -- progression01StringValue: Lvl12   -- "
                  "progression01Duration: 0"});
}

// No handler exists here, so the calls have nothing to forward to. An interstitial callback still
// runs because the game waits for it, but a rewarded one gets false, so that no reward is given
// for a video nobody saw.
TEST(FacadeWithoutFrameworkTest, EveryCallIsGuardedAndCallbacksStillAnswerOnce) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_EQ(ZuvoFramework::Settings(), nullptr);
    int completed = 0;
    ZuvoFramework::ShowInterstitial("levelcomplete_interstitial", [&] { ++completed; });
    ZuvoFramework::ForceToShowInterstitial([&] { ++completed; });
    EXPECT_EQ(completed, 2);
    std::vector<bool> answers;
    ZuvoFramework::ShowRewardedVideo("gamefailmenuretry_rewarded",
                                     [&](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ZuvoFramework::HasInterstitial());
    EXPECT_FALSE(ZuvoFramework::HasRewardedVideo());
    // These calls return nothing to check; the test is that they come back without a crash and
    // that the missing instance is logged at least once.
    ZuvoFramework::OnGameStarted(1, "level1", "");
    ZuvoFramework::OnGamePlayed(1, "level1", true, "", true);
    ZuvoFramework::TrackEvent("event");
    ZuvoFramework::ShowBanner();
    ZuvoFramework::HideBanner();
    ZuvoFramework::DestroyAds();
    ZuvoFramework::TryToShowRating();
    EXPECT_GT(log.Count("Instance of ZuvoFramework can not be found."), 0);
}

// Needs no framework instance: the answer depends on the engine's reachability alone, and mobile
// data counts as much as a local network.
TEST(FacadeWithoutFrameworkTest, InternetCheckCountsEveryReachableNetwork) {
    engine::Engine engine;
    struct Case {
        engine::NetworkReachability reachability;
        bool expected;
    };
    for (const Case& c : {Case{engine::NetworkReachability::NotReachable, false},
                          Case{engine::NetworkReachability::ViaCarrierDataNetwork, true},
                          Case{engine::NetworkReachability::ViaLocalAreaNetwork, true}}) {
        engine::Application::SetInternetReachability(c.reachability);
        EXPECT_EQ(ZuvoFramework::HasInternetReachability(), c.expected);
    }
}

} // namespace
