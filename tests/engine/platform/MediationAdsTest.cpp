/*
 * Tests the simulated ad mediation service from start through load, show and dismissal for
 * banners, interstitials and rewarded videos. Requests and commands go in through methods; results
 * come back as notices in later frames, which tests read from subscriptions or from the service's
 * notice history. Start, load and show outcomes can be scripted in advance, and without a script
 * they take latencies from the settings. A load needs a finished start and a show needs a loaded
 * ad, so most tests initialise first. Impression data also arrives on a background thread.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/time/Timers.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Each format has its own unit text, so a notice sent for the wrong one is visible; one test below
// deliberately shares a text.
const std::string kBanner = "banner-unit";
const std::string kInterstitial = "inter-unit";
const std::string kRewarded = "rewarded-unit";

class MediationAdsTest : public SdkFixture {
protected:
    SimulatedMediationAds& ads = Sdk::SimulatedAds();

    // Runs the engine until the start has been answered, because loads requested earlier fail. A
    // failed ASSERT in this helper ends only the helper, not the calling test.
    void InitAds() {
        ads.Initialize(ads.CreateConfiguration());
        ASSERT_TRUE(RunUntil([&] { return ads.IsInitialized(); }));
    }
    // Looks through the whole history since the engine began, so it suits only notices that have
    // not occurred earlier in the test.
    bool Noticed(const std::string& name) const {
        for (auto& n : ads.Notices())
            if (n.name == name) return true;
        return false;
    }
    // The notices after the ready notice; the revenue ones only when asked for.
    std::vector<std::string> AdNotices(bool withRevenue = false) const {
        std::vector<std::string> out;
        for (auto& n : ads.Notices())
            if (n.name != "SdkInitialized" && (withRevenue || n.name != "AdRevenuePaid"))
                out.push_back(n.name);
        return out;
    }
    // Returns with an ad ready to show. It uses up the next scripted load answer, if there is one.
    void LoadInterstitial() {
        ads.RequestInterstitial(kInterstitial, "", "");
        ASSERT_TRUE(RunUntil([&] { return ads.IsInterstitialReady(kInterstitial); }));
    }
    // The rewarded counterpart; a show takes the ad, so each further show needs another load.
    void LoadRewarded() {
        ads.RequestRewardedVideo(kRewarded);
        ASSERT_TRUE(RunUntil([&] { return ads.IsRewardedVideoReady(kRewarded); }));
    }
};

TEST(MediationAdsConsentTest, ReadyNoticeCarriesTheConsentStateOfTheSettings) {
    // One consent setting and the two answers that it must lead to once the SDK is ready.
    struct Case {
        bool askForConsent;
        ConsentDialogState state;
        GdprApplicability gdpr;
    };
    for (const Case& c : {Case{true, ConsentDialogState::Applies, GdprApplicability::Yes},
                          Case{false, ConsentDialogState::DoesNotApply, GdprApplicability::No}}) {
        SCOPED_TRACE(c.askForConsent);
        // A new engine for each case gives a service that has not started, so the second case does
        // not inherit the first one's consent state.
        Engine engine;
        NoEventsFile quiet;
        // Must come before `Initialize`, since a start does not pick up later changes to this
        // setting.
        Sdk::Settings().adsAskForConsent = c.askForConsent;
        IMediationAds& ads = Sdk::Ads();
        std::vector<MediationSdkConfiguration> ready;
        auto sub = ads.OnSdkInitializedEvent.Subscribe(
            [&](const std::string& unit, const MediationSdkConfiguration& cfg) {
                // The ready notice names the ad unit from the configuration, not an empty text.
                EXPECT_EQ(unit, "start-unit");
                ready.push_back(cfg);
            });
        MediationConfiguration config = ads.CreateConfiguration();
        config.adUnitId = "start-unit";
        ads.Initialize(config);

        // Until the SDK is ready it knows nothing about consent.
        EXPECT_EQ(ads.GetConsentDialogState(), ConsentDialogState::Unknown);
        EXPECT_EQ(ads.GdprApplies(), GdprApplicability::NotDetermined);
        EXPECT_FALSE(ads.ShouldShowConsentDialog());
        // The usual start latency lies between the two checks: nothing at 0.45 s, ready by 0.55 s.
        engine.RunFor(0.45);
        EXPECT_TRUE(ready.empty());
        engine.RunFor(0.1);

        ASSERT_EQ(ready.size(), 1u);
        EXPECT_TRUE(ready[0].isSuccessfullyInitialized);
        EXPECT_EQ(ready[0].consentDialogState, c.state);
        EXPECT_EQ(ads.GdprApplies(), c.gdpr);
        EXPECT_EQ(ads.ShouldShowConsentDialog(), c.askForConsent);
    }
}

TEST_F(MediationAdsTest, ScriptedStartAnswersLateFailsOrNever) {
    // Replaces the usual latency by 2 s, so the start is still silent at 1.9 s and done at 2.1 s.
    ads.InitAnswers().Push(SimulatedAnswer::Succeed(2.0));
    ads.Initialize(ads.CreateConfiguration());
    engine.RunFor(1.9);
    EXPECT_FALSE(Noticed("SdkInitialized"));
    engine.RunFor(0.2);
    EXPECT_TRUE(ads.IsInitialized());
    // A second start is recorded but changes nothing.
    ads.Initialize(ads.CreateConfiguration());
    engine.RunFor(1.0);
    EXPECT_EQ(ads.Calls().Count("Initialize"), 2);
    // Both calls are counted, yet a single ready notice in the history shows that the second start
    // was not answered again.
    EXPECT_EQ(ads.NoticeNames(), std::vector<std::string>{"SdkInitialized"});
}

TEST(MediationAdsStartTest, FailedStartReportsNotInitialisedAndSilentStartReportsNothing) {
    NoEventsFile quiet;
    {
        // The inner scope ends this engine before the next one is made, so the silent start begins
        // with fresh state.
        Engine engine;
        auto& ads = Sdk::SimulatedAds();
        ads.InitAnswers().Push(SimulatedAnswer::Fail("no network"));
        std::vector<bool> reported;
        auto sub = ads.OnSdkInitializedEvent.Subscribe(
            [&](const std::string&, const MediationSdkConfiguration& cfg) {
                reported.push_back(cfg.isSuccessfullyInitialized);
            });
        ads.Initialize(ads.CreateConfiguration());
        engine.RunFor(2.0);
        // A failure uses the same notice as a success, so listeners must read the flag rather than
        // take the notice itself as readiness.
        EXPECT_EQ(reported, std::vector<bool>{false});
        EXPECT_FALSE(ads.IsInitialized());
        EXPECT_EQ(ads.GdprApplies(), GdprApplicability::NotDetermined);
    }
    {
        Engine engine;
        auto& ads = Sdk::SimulatedAds();
        ads.InitAnswers().Push(SimulatedAnswer::Never());
        ads.Initialize(ads.CreateConfiguration());
        // Far longer than the usual start, to show that no fallback or timeout notice appears.
        engine.RunFor(30.0);
        EXPECT_TRUE(ads.Notices().empty());
    }
}

TEST(MediationAdsEngineTest, ServiceStateEndsWithItsEngine) {
    NoEventsFile quiet;
    {
        Engine engine;
        Sdk::Ads().Initialize(Sdk::Ads().CreateConfiguration());
        engine.RunFor(1.0);
        ASSERT_TRUE(Sdk::Ads().IsInitialized());
    }
    Engine engine;
    // The services are reached through static functions, but their state belongs to the engine: a
    // new engine sees neither the earlier start nor its call records.
    EXPECT_FALSE(Sdk::Ads().IsInitialized());
    EXPECT_EQ(Sdk::SimulatedAds().Calls().Count("Initialize"), 0);
}

TEST_F(MediationAdsTest, NoticesNeverArriveInsideTheRequest) {
    InitAds();
    // A delay of zero is the strictest case: even then the load finishes in the next frame, so
    // callers can finish their own work before the notice.
    ads.LoadAnswers(AdFormat::Interstitial).Push(SimulatedAnswer::Succeed(0));
    int loaded = 0;
    auto sub = ads.OnInterstitialLoadedEvent.Subscribe([&](const std::string&) { ++loaded; });
    ads.RequestInterstitial(kInterstitial, "", "");
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ads.IsInterstitialReady(kInterstitial));
    engine.RunFrame();
    EXPECT_EQ(loaded, 1);
}

TEST_F(MediationAdsTest, InterstitialLoadsThenShowsAsAShortOverlay) {
    InitAds();
    std::vector<std::string> shownUnits;
    auto sub =
        ads.OnInterstitialShownEvent.Subscribe([&](const std::string& unit) { shownUnits.push_back(unit); });
    ads.RequestInterstitial(kInterstitial, "kw", "");
    double requested = Now();
    ASSERT_TRUE(RunUntil([&] { return ads.IsInterstitialReady(kInterstitial); }));
    // The wait is measured in frames, so the tolerance of 0.02 s is slightly more than one frame
    // of 1/60 s.
    EXPECT_NEAR(Now() - requested, settings.adsLoadSeconds, 0.02);

    ads.ShowInterstitial(kInterstitial, "levelcomplete_interstitial");
    EXPECT_FALSE(ads.IsInterstitialReady(kInterstitial)); // taken by the show
    EXPECT_TRUE(ads.IsShowingFullScreenAd());
    double shown = Now();
    ASSERT_TRUE(RunUntil([&] { return !ads.IsShowingFullScreenAd(); }));
    EXPECT_NEAR(Now() - shown, settings.interstitialShowSeconds, 0.05);

    // Revenue belongs to the show, not to the load: it is reported once the ad is on screen and
    // before it is dismissed.
    EXPECT_THAT(AdNotices(true), ElementsAre("InterstitialLoaded", "InterstitialShown", "AdRevenuePaid",
                                             "InterstitialDismissed"));
    EXPECT_EQ(shownUnits, std::vector<std::string>{kInterstitial});
    auto show = OutsideCalls::Of("mediationAds", "ShowInterstitial");
    ASSERT_EQ(show.size(), 1u);
    EXPECT_EQ(show[0].args["placement"], "levelcomplete_interstitial");
}

TEST_F(MediationAdsTest, RewardedVideoPaysTheRewardThenCloses) {
    InitAds();
    LoadRewarded();
    std::vector<AdReward> rewards;
    auto sub = ads.OnRewardedVideoReceivedRewardEvent.Subscribe(
        [&](const std::string&, const AdReward& reward) { rewards.push_back(reward); });
    ads.ShowRewardedVideo(kRewarded);
    // Stops 0.1 s before the end of the video, to show that the reward is not paid at the start or
    // midway.
    engine.RunFor(settings.rewardedShowSeconds - 0.1);
    EXPECT_TRUE(rewards.empty());
    ASSERT_TRUE(RunUntil([&] { return !ads.IsShowingFullScreenAd(); }));

    // In an unscripted show the reward comes before the close, so a game may settle it by the time
    // the video is closed.
    EXPECT_THAT(AdNotices(true), ElementsAre("RewardedVideoLoaded", "RewardedVideoShown", "AdRevenuePaid",
                                             "RewardedVideoReceivedReward", "RewardedVideoClosed"));
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_GT(rewards[0].amount, 0.0f);
}

TEST_F(MediationAdsTest, LoadFailureCarriesTheScriptedError) {
    InitAds();
    struct Case {
        AdFormat format;
        const char* notice;
    };
    for (const Case& c :
         {Case{AdFormat::Banner, "BannerFailed"}, Case{AdFormat::Interstitial, "InterstitialFailed"},
          Case{AdFormat::Rewarded, "RewardedVideoFailed"}}) {
        SCOPED_TRACE(c.notice);
        // The failure is due at 0.3 s: the run to 0.25 s must show no error, and the one to 0.35 s
        // must show it with code 204.
        ads.LoadAnswers(c.format).Push(SimulatedAnswer::Fail("no fill", 0.3, 204));
        std::vector<AdError> errors;
        // The three failure events share one signature, so the same recorder serves each format.
        auto record = [&](const std::string&, const AdError& e) { errors.push_back(e); };
        // Declared outside the switch so that the subscription handle still exists while the
        // engine runs below.
        Subscription sub;
        switch (c.format) {
        case AdFormat::Banner:
            sub = ads.OnBannerFailedEvent.Subscribe(record);
            ads.RequestBanner(kBanner, BannerPosition::BottomCenter, {}, "", "");
            break;
        case AdFormat::Interstitial:
            sub = ads.OnInterstitialFailedEvent.Subscribe(record);
            ads.RequestInterstitial(kInterstitial, "", "");
            break;
        case AdFormat::Rewarded:
            sub = ads.OnRewardedVideoFailedEvent.Subscribe(record);
            ads.RequestRewardedVideo(kRewarded);
            break;
        }
        engine.RunFor(0.25);
        EXPECT_TRUE(errors.empty());
        engine.RunFor(0.1);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].code, 204);
        EXPECT_EQ(errors[0].message, "no fill");
        EXPECT_EQ(ads.Notices().back().name, c.notice);
        // With the banner gone, it can add no notice after the next case's failure, which is
        // checked as the last in the history.
        ads.DestroyBanner(kBanner);
    }
    EXPECT_FALSE(ads.IsInterstitialReady(kInterstitial));
    EXPECT_FALSE(ads.IsRewardedVideoReady(kRewarded));
}

TEST_F(MediationAdsTest, LoadsFailUntilTheSdkIsReadyWithoutUsingTheScript) {
    // Queued before the start to show that an early request fails by itself and leaves this answer
    // for a later one.
    ads.LoadAnswers(AdFormat::Interstitial).Push(SimulatedAnswer::Fail("scripted", 0.1, 7));
    std::vector<int> codes;
    auto sub = ads.OnInterstitialFailedEvent.Subscribe(
        [&](const std::string&, const AdError& e) { codes.push_back(e.code); });
    ads.RequestInterstitial(kInterstitial, "", "");
    engine.RunFor(1.0);
    // The service's own code for a load before readiness; the scripted 7 must not appear yet.
    EXPECT_EQ(codes, std::vector<int>{-1});

    InitAds();
    ads.RequestInterstitial(kInterstitial, "", "");
    engine.RunFor(1.0);
    // The first load after the start now takes the waiting answer, which proves that the early
    // failure did not use it up.
    EXPECT_EQ(codes, (std::vector<int>{-1, 7}));
}

TEST_F(MediationAdsTest, NeverAnsweringLoadStaysPendingAndIgnoresRepeatedRequests) {
    InitAds();
    // Only one silent answer is queued, so a second load would get the usual answer and be seen as
    // a notice.
    ads.LoadAnswers(AdFormat::Rewarded).Push(SimulatedAnswer::Never());
    ads.RequestRewardedVideo(kRewarded);
    engine.RunFor(20.0);
    ads.RequestRewardedVideo(kRewarded); // still loading: no second load
    engine.RunFor(20.0);
    EXPECT_TRUE(AdNotices().empty());
    // The repeated request is still recorded, though it starts nothing.
    EXPECT_EQ(ads.Calls().Count("RequestRewardedVideo"), 2);
}

TEST_F(MediationAdsTest, ScriptedShowsDeliverTheirNoticesInTheGivenOrder) {
    InitAds();
    // A show script and the notices that it must produce, without the load or revenue ones.
    struct Case {
        AdFormat format;
        std::vector<ScriptedNotice> steps;
        std::vector<std::string> expected;
    };
    // The list order decides the delivery order, not the size of the delays: Hidden with 0.5 is
    // expected before Reward with 0.1. This covers a reward that arrives after the close as well
    // as one that never comes.
    std::vector<Case> cases = {
        {AdFormat::Interstitial,
         {{AdNotice::Displayed}, {AdNotice::Clicked, 0.2}, {AdNotice::Hidden, 0.2}},
         {"InterstitialShown", "InterstitialClicked", "InterstitialDismissed"}},
        {AdFormat::Rewarded,
         {{AdNotice::Displayed}, {AdNotice::Hidden, 0.5}},
         {"RewardedVideoShown", "RewardedVideoClosed"}}, // closed early: no reward
        {AdFormat::Rewarded,
         {{AdNotice::Displayed}, {AdNotice::Hidden, 0.5}, {AdNotice::Reward, 0.1}},
         {"RewardedVideoShown", "RewardedVideoClosed", "RewardedVideoReceivedReward"}},
        {AdFormat::Rewarded, {{AdNotice::DisplayFailed, 0.3}}, {"RewardedVideoFailedToPlay"}},
        {AdFormat::Rewarded,
         {{AdNotice::Displayed},
          {AdNotice::Clicked},
          {AdNotice::LeftApplication},
          {AdNotice::Reward, 1},
          {AdNotice::Hidden}},
         {"RewardedVideoShown", "RewardedVideoClicked", "RewardedVideoLeavingApplication",
          "RewardedVideoReceivedReward", "RewardedVideoClosed"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        bool interstitial = c.format == AdFormat::Interstitial;
        // A show uses up its ad, so each case loads a new one, even when the format repeats.
        interstitial ? LoadInterstitial() : LoadRewarded();
        // The history grows across cases, so only the part after this point is compared. It is
        // taken after the load: 1 in the first case, then 1 + 3 + 1 = 5 in the second.
        size_t before = AdNotices().size();
        // Must be set before the show that it controls.
        ads.ScriptShow(c.format, c.steps);
        interstitial ? ads.ShowInterstitial(kInterstitial) : ads.ShowRewardedVideo(kRewarded);
        // Longer than the longest script, which takes about one second, so the screen must be free
        // again afterwards.
        engine.RunFor(3.0);
        auto all = AdNotices();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.expected);
        EXPECT_FALSE(ads.IsShowingFullScreenAd());
    }
}

TEST_F(MediationAdsTest, ShowingAnAdThatIsNotReadyFailsToDisplayOnTheNextFrame) {
    InitAds();
    std::vector<std::string> failed;
    auto a = ads.OnInterstitialFailedToDisplayEvent.Subscribe(
        [&](const std::string& unit, const AdError&) { failed.push_back("inter:" + unit); });
    auto b = ads.OnRewardedVideoFailedToPlayEvent.Subscribe(
        [&](const std::string& unit, const AdError&) { failed.push_back("rewarded:" + unit); });
    ads.ShowInterstitial(kInterstitial);
    ads.ShowRewardedVideo(kRewarded);
    // The refusal is not reported inside the call, so a caller never gets the failure while it is
    // still asking for the show.
    EXPECT_TRUE(failed.empty());
    engine.RunFrame();
    // Both failures come in the same frame, in the order of the calls.
    EXPECT_EQ(failed, (std::vector<std::string>{"inter:" + kInterstitial, "rewarded:" + kRewarded}));
    EXPECT_FALSE(ads.IsShowingFullScreenAd());
}

TEST_F(MediationAdsTest, OneFullScreenAdAtATime) {
    InitAds();
    LoadInterstitial();
    LoadRewarded();
    ads.ShowInterstitial(kInterstitial);
    ads.ShowRewardedVideo(kRewarded); // refused while the interstitial covers the screen
    engine.RunFor(2.0);
    // The refusal arrives while the interstitial is still up, and does not disturb its dismissal.
    EXPECT_THAT(AdNotices(), ElementsAre("InterstitialLoaded", "RewardedVideoLoaded", "InterstitialShown",
                                         "RewardedVideoFailedToPlay", "InterstitialDismissed"));
    EXPECT_TRUE(ads.IsRewardedVideoReady(kRewarded)); // a refused show does not use the ad up
}

TEST_F(MediationAdsTest, ExpiredAdIsNoLongerReady) {
    InitAds();
    LoadInterstitial();
    ads.ExpireAd(AdFormat::Interstitial, kInterstitial);
    // Readiness ends at once, but the notice waits for a frame, so code that asks before showing
    // already gets the right answer.
    EXPECT_FALSE(ads.IsInterstitialReady(kInterstitial));
    engine.RunFrame();
    EXPECT_EQ(AdNotices().back(), "InterstitialExpired");
}

TEST_F(MediationAdsTest, BannerLoadsWithItsHeightAndRefreshesItselfUntilStopped) {
    InitAds();
    // Both settings are changed after the start but before the request, which is early enough for
    // the banner to use them.
    settings.bannerRefreshSeconds = 5.0;
    settings.bannerHeight = 62.5f;
    std::vector<float> heights;
    auto sub = ads.OnBannerLoadedEvent.Subscribe([&](const std::string&, float h) { heights.push_back(h); });
    ads.RequestBanner(kBanner, BannerPosition::BottomCenter, {320, 50}, "", "");
    engine.RunFor(1.0);
    // The reported height comes from the settings, not from the requested size of 320 by 50.
    EXPECT_EQ(heights, std::vector<float>{62.5f});
    EXPECT_TRUE(ads.IsBannerVisible(kBanner));

    engine.RunFor(6.0); // one refresh: 5 s after the load, then the load latency
    // About 7 s have passed since the request. A second refresh could not start before two
    // intervals of 5 s, so exactly one more load is expected.
    EXPECT_EQ(heights.size(), 2u);
    // A refresh by the banner itself is recorded under its own name, apart from the game's
    // requests.
    EXPECT_EQ(OutsideCalls::Of("mediationAds", "AutoRefreshBanner").size(), 1u);

    ads.StopBannerAutoRefresh(kBanner);
    // Long enough for several refreshes at 5 s each, so an unchanged count shows that the timer
    // has stopped.
    engine.RunFor(20.0);
    EXPECT_EQ(heights.size(), 2u);

    ads.StartBannerAutoRefresh(kBanner);
    engine.RunFor(6.0);
    // Starting again waits out the interval once more: one refresh fits into these 6 s, and the
    // stopped time is not made up for.
    EXPECT_EQ(heights.size(), 3u);
}

TEST_F(MediationAdsTest, HiddenBannerStillRefreshesButPaysNoImpression) {
    InitAds();
    settings.bannerRefreshSeconds = 2.0;
    ads.RequestBanner(kBanner, BannerPosition::BottomCenter, {}, "", "");
    engine.RunFor(1.0);
    ads.HideBanner(kBanner);
    EXPECT_FALSE(ads.IsBannerVisible(kBanner));
    engine.RunFor(3.0);
    // The second load has no revenue after it because the banner was hidden. Only one refresh
    // fits: the next needs two intervals of 2 s plus loading, more than the 4 s run.
    EXPECT_THAT(AdNotices(true), ElementsAre("BannerLoaded", "AdRevenuePaid", "BannerLoaded"));
    ads.ShowBanner(kBanner);
    EXPECT_TRUE(ads.IsBannerVisible(kBanner));
}

TEST_F(MediationAdsTest, DestroyedBannerAnswersNothingMore) {
    InitAds();
    ads.RequestBanner(kBanner, BannerPosition::BottomCenter, {}, "", "");
    // Destroyed while its load is still pending, so the answer that was due must be discarded.
    ads.DestroyBanner(kBanner);
    engine.RunFor(60.0);
    EXPECT_TRUE(AdNotices().empty());
    EXPECT_FALSE(ads.IsBannerVisible(kBanner));
    // Refreshing a banner that does not exist is recorded and does nothing.
    ads.RefreshBanner(kBanner, "k", "");
    engine.RunFor(2.0);
    EXPECT_TRUE(AdNotices().empty());
}

TEST_F(MediationAdsTest, RefreshBannerLoadsWithTheNewKeywords) {
    InitAds();
    ads.RequestBanner(kBanner, BannerPosition::BottomCenter, {}, "", "");
    engine.RunFor(1.0);
    ads.RefreshBanner(kBanner, "bid:1", "");
    engine.RunFor(1.0);
    // A manual refresh goes through a full load and gives a second loaded notice, well before any
    // refresh by timer.
    EXPECT_THAT(AdNotices(), ElementsAre("BannerLoaded", "BannerLoaded"));
    auto refresh = OutsideCalls::Of("mediationAds", "RefreshBanner");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].args["keywords"], "bid:1");
}

// A retry with no delay asks for a new banner from inside the failure notice.
TEST_F(MediationAdsTest, BannerRequestedFromInsideItsFailureNoticeLoadsAgain) {
    InitAds();
    // Only one failure is queued, so the retry gets the usual answer; a failure on every load
    // would make the subscription below ask again each time.
    ads.LoadAnswers(AdFormat::Banner).Push(SimulatedAnswer::Fail("no fill", 0.2, 3));
    // The request is made while the failed banner's notice is still being delivered, so the
    // service must already accept a new load for that unit and must not treat it as still loading.
    auto sub = ads.OnBannerFailedEvent.Subscribe([&](const std::string& unit, const AdError&) {
        ads.RequestBanner(unit, BannerPosition::BottomCenter, {}, "", "");
    });
    ads.RequestBanner(kBanner, BannerPosition::BottomCenter, {}, "", "");
    engine.RunFor(1.5);
    EXPECT_THAT(AdNotices(), ElementsAre("BannerFailed", "BannerLoaded"));
    EXPECT_EQ(ads.Calls().Count("RequestBanner"), 2);
}

TEST_F(MediationAdsTest, ClickedBannerNotice) {
    InitAds();
    std::vector<std::string> clicks;
    auto sub = ads.OnBannerClickedEvent.Subscribe([&](const std::string& unit) { clicks.push_back(unit); });
    // No banner was requested here: the simulated click needs none, and like the other notices it
    // waits for the next frame.
    ads.ClickBanner(kBanner);
    EXPECT_TRUE(clicks.empty());
    engine.RunFrame();
    EXPECT_EQ(clicks, std::vector<std::string>{kBanner});
}

TEST_F(MediationAdsTest, ConsentCommandsAndQueries) {
    InitAds();
    settings.adsAskForConsent = true; // read at start only: this SDK already answered
    EXPECT_FALSE(ads.HasUserConsent());
    ads.GrantConsent();
    EXPECT_TRUE(ads.HasUserConsent());
    ads.RevokeConsent();
    EXPECT_FALSE(ads.HasUserConsent());
    ads.SetIsAgeRestrictedUser(true);
    ads.SetDoNotSell(true);
    EXPECT_TRUE(ads.IsAgeRestrictedUser());
    EXPECT_TRUE(ads.IsDoNotSell());
    // The settings now ask for consent, but the start already answered that it does not apply, so
    // no dialog is wanted.
    EXPECT_FALSE(ads.ShouldShowConsentDialog());
    // Only commands are recorded; the queries made in between leave no entry.
    EXPECT_THAT(ads.Calls().Names(), ElementsAre("Initialize", "GrantConsent", "RevokeConsent",
                                                 "SetIsAgeRestrictedUser", "SetDoNotSell"));
}

TEST(MediationAdsConsentTest, ConsentDialogIsWantedUntilThePlayerDecided) {
    Engine engine;
    NoEventsFile quiet;
    Sdk::Settings().adsAskForConsent = true;
    auto& ads = Sdk::Ads();
    ads.Initialize(ads.CreateConfiguration());
    engine.RunFor(1.0);
    EXPECT_TRUE(ads.ShouldShowConsentDialog());
    ads.GrantConsent();
    // The player's decision ends the need for the dialog, while the answer that GDPR applies stays
    // as it was.
    EXPECT_FALSE(ads.ShouldShowConsentDialog());
    EXPECT_EQ(ads.GdprApplies(), GdprApplicability::Yes);
}

TEST_F(MediationAdsTest, ImpressionNoticeComesOnABackgroundThreadAndReachesTheGameThroughAMainThreadPost) {
    InitAds();
    const auto mainThread = std::this_thread::get_id();
    // The counters are atomic because the callback runs on another thread while the test reads
    // them here.
    std::atomic<int> backgroundCalls{0};
    std::atomic<int> mainThreadCalls{0};
    std::vector<std::string> received; // touched on the main thread only
    auto sub = ads.OnImpressionTrackedEventBg.Subscribe(
        [&](const std::string& unit, const AdImpression& impression) {
            // The conditional picks which counter to increase, so a callback on the wrong thread
            // would be counted and not missed.
            ++(std::this_thread::get_id() == mainThread ? mainThreadCalls : backgroundCalls);
            // The text and unit are copied into the posted function, because it runs after this
            // callback has returned. `received` is only referenced, which is sound since the
            // posted function and the test share the main thread.
            Timers::PostToMainThread([&received, mainThread, json = impression.jsonRepresentation, unit] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                EXPECT_EQ(unit, kInterstitial);
                received.push_back(json);
            });
        });
    LoadInterstitial();
    ads.ShowInterstitial(kInterstitial, "stepcompleted_interstitial");
    ASSERT_TRUE(RunUntil([&] { return Noticed("InterstitialShown"); }));

    // Waits for the background delivery; without it the counters could be read before the callback
    // has run. No frame passes here, so the posted function is still waiting.
    ads.FlushBackgroundNotices();
    EXPECT_EQ(backgroundCalls.load(), 1);
    EXPECT_EQ(mainThreadCalls.load(), 0);
    EXPECT_TRUE(received.empty()); // posted, waiting for the next frame
    engine.RunFrames(1);
    ASSERT_EQ(received.size(), 1u);
    auto json = nlohmann::json::parse(received[0]);
    EXPECT_EQ(json["adunit_id"], kInterstitial);
    // The JSON has its own short name for the format, which differs from the enum's.
    EXPECT_EQ(json["adunit_format"], "INTER");
    EXPECT_EQ(json["placement"], "stepcompleted_interstitial");
    EXPECT_GT(json["revenue"].get<double>(), 0.0);
}

TEST_F(MediationAdsTest, RevenueNoticeOnTheMainThreadMatchesTheImpression) {
    InitAds();
    LoadRewarded();
    std::vector<AdImpression> paid;
    auto sub = ads.OnAdRevenuePaidEvent.Subscribe(
        [&](const std::string&, const AdImpression& impression) { paid.push_back(impression); });
    ads.ShowRewardedVideo(kRewarded);
    engine.RunFrame();
    // The impression is paid when the ad appears, so one frame is enough, long before the reward.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].adFormat, "REWARDED");
    // The structured field and the JSON text must describe the same ad, since listeners may use
    // either.
    EXPECT_EQ(nlohmann::json::parse(paid[0].jsonRepresentation)["adunit_id"], kRewarded);
}

TEST_F(MediationAdsTest, SameUnitTextForEveryFormatKeepsTheFormatsApart) {
    InitAds();
    // With one text for both formats, ads stored by unit alone would be mixed up: showing the
    // interstitial would then take the rewarded video too.
    const std::string unit = "placeholder";
    ads.RequestInterstitial(unit, "", "");
    ads.RequestRewardedVideo(unit);
    engine.RunFor(1.0);
    ads.ShowInterstitial(unit);
    EXPECT_FALSE(ads.IsInterstitialReady(unit));
    EXPECT_TRUE(ads.IsRewardedVideoReady(unit));
}

TEST_F(MediationAdsTest, PluginLoadsAreRecordedInOrder) {
    // Made without a start: these calls are accepted and recorded before the SDK is ready.
    ads.LoadBannerPlugins({kBanner});
    ads.LoadRewardedPlugins({kRewarded});
    ads.LoadInterstitialPlugins({kInterstitial});
    EXPECT_THAT(ads.Calls().Names(),
                ElementsAre("LoadBannerPlugins", "LoadRewardedPlugins", "LoadInterstitialPlugins"));
    EXPECT_EQ(ads.Calls().Of("LoadRewardedPlugins")[0].args["adUnits"], nlohmann::json::array({kRewarded}));
    EXPECT_TRUE(OutsideCalls::All().empty()); // nothing left the device
}

} // namespace
