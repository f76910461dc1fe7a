/*
 * Drives the ad service in game time against a simulated ad SDK and checks the SDK calls, log
 * lines and callbacks that come out. A test either builds the service with Make and calls Init
 * itself, or starts from MakeReady, where the banner is up and the ads are loaded. RunFor then
 * lets answers, fetches and time-outs happen. Answers and show scripts have to be queued before
 * the request they are meant for. Through most tests runs one rule: a show request gets one
 * callback, whether the ad ends normally, fails, stays silent, is refused or is destroyed.
 */
#include <limits>
#include <string>
#include <vector>

#include "AdsTest.h"

using namespace framework;
using engine::AdFormat;
using engine::AdNotice;
using engine::SimulatedAnswer;

namespace {

class AdServiceTest : public AdsTest {
protected:
    // An installation that has shown an interstitial before, so only pacing applies.
    static void ReturningInstall() {
        // A stored preference, so it has to be set before the show request whose rules should see
        // it.
        engine::Preferences::SetInt(InterstitialAdDisplayConditions::IsFirstInterstitialDisplayedKey, 1);
    }
    // Asks for an interstitial, a forced interstitial and a rewarded video; counts what the callbacks got.
    void AskForEveryShow() {
        // Both interstitial requests share one counter, so a caller expects 2 there and one entry
        // in rewardedCalls.
        service->ShowInterstitial("levelcomplete_interstitial", [this] { ++interstitialCalls; });
        service->ForceToShowInterstitial([this] { ++interstitialCalls; });
        service->ShowRewarded("gamefailmenuretry_rewarded",
                              [this](bool earned) { rewardedCalls.push_back(earned); });
    }

    int interstitialCalls = 0;
    std::vector<bool> rewardedCalls;
};

// One start of the service: when the SDK reports ready, and when the Init callback is therefore
// due. Times are seconds of game time.
struct StartCase {
    const char* name;
    double readyAt; // < 0: the SDK never answers
    double callbackAt;
    // How often the losing one of ready notice and time-out is logged when it arrives after Init
    // has already completed.
    int secondCompletionLines;
};

class InitTimingTest : public AdServiceTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(InitTimingTest, InitCompletesOnceOnTheFirstOfReadyNoticeAndTimeout) {
    const StartCase& c = GetParam();
    // Queued before Init, which is what asks the SDK to start and uses up this answer.
    Ads().InitAnswers().Push(c.readyAt < 0 ? SimulatedAnswer::Never() : SimulatedAnswer::Succeed(c.readyAt));
    Make();
    double calledAt = -1;
    int calls = 0;
    service->Init([&] {
        ++calls;
        calledAt = engine::Time::Elapsed();
    });
    // Runs past both the 8 s time-out and the latest ready notice at 10 s, so a second completion
    // would be seen.
    engine.RunFor(12.0);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, c.callbackAt, 0.05);
    // This line is logged for any first completion, even when the ready notice came before the
    // time-out.
    EXPECT_EQ(log.Count("Completed by Timeout!"), 1);
    EXPECT_EQ(log.Count("Completed by Timeout but Game is already fetched!"), c.secondCompletionLines);
    // The time-out lets the game go on but does not count as a ready SDK. A notice at 10 s, after
    // the callback, still initialises it.
    EXPECT_EQ(service->IsSdkInitialized(), c.readyAt >= 0);
    EXPECT_EQ(CallCount("LoadBannerPlugins"), c.readyAt >= 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Start, InitTimingTest,
                         ::testing::Values(StartCase{"ReadyAt2s", 2.0, 2.0, 1},
                                           StartCase{"ReadyAt10s", 10.0, 8.0, 1},
                                           StartCase{"NeverReady", -1.0, 8.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, OnlySubscribersPresentAtReadyAreHandedToTheWrappers) {
    Make();
    std::vector<std::string> heard;
    service->OnBannerLoaded.Add(
        [&](float height) { heard.push_back("early " + std::to_string(int(height))); });
    service->OnRewardedAvailabilityChanged.Add(
        [&](bool available) { heard.push_back(std::string("rewarded ") + (available ? "on" : "off")); });
    service->Init(nullptr);
    engine.RunFor(1.0);
    // Added after the SDK became ready and before the banner loads: the wrappers got their
    // listeners at the ready notice, so this one stays unheard.
    service->OnBannerLoaded.Add([&](float) { heard.push_back("late"); });
    service->GameReadyToStart().Forget();
    engine.RunFor(6.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"early 50", "rewarded on"}));
}

TEST_F(AdServiceTest, GameReadyShowsTheBannerThenFetchesOneAndFourSecondsLater) {
    Make();
    service->Init(nullptr);
    engine.RunFor(1.0);
    service->GameReadyToStart().Forget();
    double start = engine::Time::Elapsed();
    EXPECT_EQ(CallCount("RequestBanner"), 1u);
    // CallTimes covers the next five seconds, and the checks below look at the state after them.
    // Just the interstitial's time is measured; for the rewarded video one request within that
    // span is enough.
    std::vector<double> interstitials = CallTimes("RequestInterstitial", 5.0);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_NEAR(interstitials[0] - start, 1.0, 0.05);
    EXPECT_EQ(CallCount("RequestRewardedVideo"), 1u);
    EXPECT_TRUE(service->HasInterstitial());
    EXPECT_TRUE(service->HasRewardedVideo());
    EXPECT_TRUE(service->IsBannerShowing());
}

TEST_F(AdServiceTest, BannerAskedForBeforeTheSdkIsReadyShowsWhenItIs) {
    Ads().InitAnswers().Push(SimulatedAnswer::Succeed(10.0));
    Make();
    service->Init(nullptr);
    // Past the 8 s time-out and before the SDK is ready at 10 s: the game starts while the SDK is
    // still missing.
    engine.RunFor(8.5);
    service->SetConsent(true);
    service->GameReadyToStart().Forget();
    EXPECT_EQ(ZuvoCount("Banner will show after MediationHandler  init"), 1);
    // At 9.4 s the one-second delay since GameReadyToStart is not over; the next step reaches 9.6
    // s and passes it.
    engine.RunFor(0.9);
    EXPECT_EQ(CallCount("RequestInterstitial"), 0u);
    engine.RunFor(0.2);
    EXPECT_GE(CallCount("RequestInterstitial"), 1u) << "the fetches start whether or not the SDK is ready";
    EXPECT_EQ(CallCount("RequestBanner"), 0u);
    EXPECT_EQ(CallCount("GrantConsent"), 0u);
    // Ends at 12.6 s, well after the ready notice, when the banner and the consent kept back are
    // due to be sent.
    engine.RunFor(3.0);
    EXPECT_EQ(CallCount("RequestBanner"), 1u) << "the banner waited for the SDK";
    EXPECT_EQ(CallCount("GrantConsent"), 1u) << "the consent waited for the SDK";
    EXPECT_EQ(service->AppliedConsent(), std::optional<bool>(true));
    EXPECT_TRUE(service->IsBannerShowing());
}

TEST_F(AdServiceTest, BannerHiddenBeforeTheSdkIsReadyStaysHidden) {
    Ads().InitAnswers().Push(SimulatedAnswer::Succeed(3.0));
    Make();
    service->Init(nullptr);
    // The banner cannot be shown yet, so the request is just remembered; hiding it must take back
    // that memory, or the ready notice at 3 s would bring the banner up.
    service->ShowBanner();
    service->HideBanner();
    EXPECT_EQ(ZuvoCount("Banner will no longer show after MediationHandler init"), 1);
    engine.RunFor(4.0);
    EXPECT_EQ(CallCount("RequestBanner"), 0u);
    EXPECT_FALSE(service->IsBannerShowing());
}

TEST_F(AdServiceTest, SecondReadyNoticeIsHandledOnce) {
    Make();
    service->Init(nullptr);
    engine.RunFor(1.0);
    // Raises the ready notice a second time by hand. Handling it again would load the banner
    // plug-in twice and add the listeners twice.
    Ads().OnSdkInitializedEvent(
        "", engine::MediationSdkConfiguration{true, engine::ConsentDialogState::DoesNotApply, "US"});
    engine.RunFor(1.0);
    EXPECT_EQ(CallCount("LoadBannerPlugins"), 1u);
    EXPECT_EQ(log.Count("Completed by Timeout!"), 1);
    EXPECT_EQ(banner->OnAdShown.Count(), 0) << "no listener was present; none was added twice";
    // The impression notice reaches the router once per impression, not once per ready notice.
    EXPECT_EQ(Ads().OnImpressionTrackedEventBg.Count(), 1);
}

TEST_F(AdServiceTest, BannerRequestsFollowTheirChecks) {
    MakeReady();
    EXPECT_TRUE(service->IsBannerShowing());
    // The check for a banner already showing comes before the SDK call, so the request count stays
    // at one.
    service->ShowBanner();
    EXPECT_EQ(ZuvoCount("Banner is already showing"), 1);
    EXPECT_EQ(CallCount("RequestBanner"), 1u);
    service->HideBanner();
    EXPECT_EQ(ZuvoCount("Hiding banner ..."), 1);
    EXPECT_FALSE(Ads().IsBannerVisible(Unit(AdFormat::Banner)));
    service->HideBanner();
    EXPECT_EQ(ZuvoCount("Banner is not displayed"), 1);
}

TEST_F(AdServiceTest, InterstitialChecksRunInOrderAndTellTheRatingServiceEveryDecision) {
    MakeReady();
    int callbacks = 0;
    // Fresh installation: the rules refuse before the loaded check.
    service->ShowInterstitial("levelcomplete_interstitial", [&] { ++callbacks; });
    // A refusal calls back at once, without any time passing.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ZuvoCount("Interstitial ad display conditions are not met."), 1);
    EXPECT_EQ(ZuvoCount("AdDisplayConditions|Not showing interstitial (only played "), 1);

    ReturningInstall();
    service->ShowInterstitial("levelcomplete_interstitial", [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1) << "called when the ad ends";
    EXPECT_EQ(ZuvoCount("Displaying an interstitial ad ..."), 1);
    // The time of the last ad is taken when the show begins, before the ad has ended.
    EXPECT_EQ(service->GetSecondsSinceLastAd(), 0);
    engine.RunFor(2.0);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(EventCount("interstitial_shown"), 1);
    // True means the request ended without an ad: the first was refused, the second was shown.
    EXPECT_EQ(rating.answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(service->DisplayConditions()->GamesPlayedSinceLastInterstitial(), 0);

    // The next one is too soon; nothing loaded would be the next refusal.
    service->ShowInterstitial("gamescenereloaded_interstitial", nullptr);
    EXPECT_EQ(ZuvoCount("Interstitial ad display conditions are not met."), 2);
    EXPECT_EQ(rating.answers.back(), true);
}

TEST_F(AdServiceTest, InterstitialWithAdsDisabledIsRefusedSilentlyButRewardedStillShows) {
    MakeReady();
    ReturningInstall();
    // Switches ads off after they were loaded, so the refusal comes from the setting and not from
    // a lack of ads.
    ASSERT_TRUE(settings.FromJson({{"isAdsEnabled", false}}));
    int callbacks = 0;
    // Drops the lines logged while starting up, so that the check below sees just what this
    // refusal writes.
    zuvo.clear();
    service->ShowInterstitial("levelcomplete_interstitial", [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(zuvo.empty());
    EXPECT_EQ(rating.answers, (std::vector<bool>{true}));
    service->ShowRewarded("gamefailmenuretry_rewarded", nullptr);
    EXPECT_EQ(ZuvoCount("Displaying a rewarded video ad ..."), 1);
}

TEST_F(AdServiceTest, ForceToShowSkipsTheRulesAndLeavesTheLastAdTime) {
    MakeReady();
    // The largest int stands for "no ad yet", which keeps any minimum wait satisfied.
    EXPECT_EQ(service->GetSecondsSinceLastAd(), std::numeric_limits<int>::max());
    int callbacks = 0;
    // Meant for the load that follows the first show. It never finishes, so the second forced
    // request finds no interstitial.
    Ads().LoadAnswers(AdFormat::Interstitial).Push(SimulatedAnswer::Never());
    service->ForceToShowInterstitial([&] { ++callbacks; });
    engine.RunFor(2.0);
    EXPECT_EQ(callbacks, 1);
    // A forced show is not a decision of the rules, so the rating service hears nothing of it.
    EXPECT_TRUE(rating.answers.empty());
    EXPECT_EQ(service->GetSecondsSinceLastAd(), std::numeric_limits<int>::max());
    // Even so, a forced show uses up the special treatment of the first interstitial.
    EXPECT_TRUE(InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed());
    service->ForceToShowInterstitial([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 2) << "nothing loaded yet: at once";
    EXPECT_EQ(ZuvoCount("Interstitial ad is not loaded yet."), 1);
}

TEST_F(AdServiceTest, RewardedRoadFromShowToTheNextFetch) {
    MakeReady();
    std::vector<bool> answers;
    std::vector<bool> availability;
    rewarded->OnAvailabilityChanged.Add([&](bool available) { availability.push_back(available); });
    // Taken before the show, so that the check at the end counts just the fetch made by this
    // show's close.
    size_t requests = CallCount("RequestRewardedVideo");
    service->ShowRewarded("gamefailmenuretry_rewarded", [&](bool earned) { answers.push_back(earned); });
    // The video counts as used the moment it is shown; availability drops before any SDK notice
    // comes in.
    EXPECT_EQ(availability, (std::vector<bool>{false}));
    EXPECT_FALSE(service->HasRewardedVideo());
    engine.RunFor(1.0);
    EXPECT_EQ(EventCount("rewarded_trigger"), 1);
    // The video is running after 1 s, but the caller has to wait for its end before hearing about
    // the reward.
    EXPECT_TRUE(answers.empty());
    engine.RunFor(1.1);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(EventCount("rewarded_shown"), 1);
    EXPECT_GE(service->DisplayConditions()->LastRewardedVideoTime(), 0.0f);
    // A rewarded video also moves the interstitial's time, so the pacing holds back an
    // interstitial right after it.
    EXPECT_EQ(service->DisplayConditions()->LastInterstitialTime(),
              service->DisplayConditions()->LastRewardedVideoTime());
    // Runs on to see that the answer and the event are not repeated once the video has closed.
    engine.RunFor(2.0);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(EventCount("rewarded_shown"), 1);
    EXPECT_EQ(CallCount("RequestRewardedVideo"), requests + 1) << "the close fetches the next video";
    EXPECT_TRUE(service->HasRewardedVideo());
}

// Every show request hears back once, whatever the SDK does after the show.
struct ShowCase {
    const char* name;
    bool rewardedKind;
    // The number in each notice is its delay in seconds, counted from the notice before it.
    std::vector<engine::ScriptedNotice> script; // empty: the SDK's usual show
    // Needed besides script because an empty script in this table already stands for the usual
    // show.
    bool silent;                                // the SDK says nothing at all
    bool expectReward;
};

TEST_F(AdServiceTest, EveryShowCallsItsCallbackExactlyOnce) {
    const std::vector<ShowCase> cases = {
        {"interstitial as usual", false, {}, false, false},
        {"interstitial fails to display", false, {{AdNotice::DisplayFailed, 0.2}}, false, false},
        {"interstitial silence", false, {}, true, false},
        {"interstitial late dismissal", false, {{AdNotice::Hidden, 7.0}}, false, false},
        {"rewarded as usual", true, {}, false, true},
        {"rewarded closed early", true, {{AdNotice::Displayed, 0}, {AdNotice::Hidden, 0.5}}, false, false},
        {"rewarded fails to play", true, {{AdNotice::DisplayFailed, 0.2}}, false, false},
        {"rewarded silence", true, {}, true, false},
    };
    MakeReady();
    ReturningInstall();
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The service is shared by all cases, so the wait must also clear the traces of the case
        // before.
        engine.RunFor(35.0); // past the pacing, and the next ads loaded
        AdFormat format = c.rewardedKind ? AdFormat::Rewarded : AdFormat::Interstitial;
        if (c.silent)
            Ads().ScriptShow(format, {});
        else if (!c.script.empty())
            Ads().ScriptShow(format, c.script);
        // Captured by reference and gone after this pass, so the run below has to last longer than
        // the latest callback.
        std::vector<bool> heard;
        if (c.rewardedKind) {
            ASSERT_TRUE(service->HasRewardedVideo());
            service->ShowRewarded("gamefailmenuretry_rewarded",
                                  [&](bool earned) { heard.push_back(earned); });
        } else {
            ASSERT_TRUE(service->HasInterstitial());
            // An interstitial's callback carries no value; false is recorded to count it in the
            // same list as the rewarded answers.
            service->ShowInterstitial("stepcompleted_interstitial", [&] { heard.push_back(false); });
        }
        // Nine seconds cover the 5 s interstitial time-out as well as the late dismissal at 7 s,
        // so a second callback would be caught.
        engine.RunFor(9.0);
        EXPECT_EQ(heard, (std::vector<bool>{c.expectReward}));
    }
}

TEST_F(AdServiceTest, ShowTimeoutCompletesAShowWithoutShownNoticeOnce) {
    MakeReady();
    Ads().ScriptShow(AdFormat::Interstitial, {{AdNotice::Hidden, 7.0}});
    int callbacks = 0;
    size_t fetches = CallCount("RequestInterstitial");
    service->ForceToShowInterstitial([&] { ++callbacks; });
    // The time-out is 5 s: nothing yet at 4.9 s, completed at 5.1 s.
    engine.RunFor(4.9);
    EXPECT_EQ(callbacks, 0);
    engine.RunFor(0.2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ZuvoCount("Interstitial show timeout: True"), 1);
    EXPECT_EQ(ZuvoCount("Interstitial forced to complete after timeout"), 1);
    // The forced end fetches the next ad just as a normal close does.
    EXPECT_EQ(CallCount("RequestInterstitial"), fetches + 1);
    engine.RunFor(3.0); // the late dismissal
    EXPECT_EQ(callbacks, 1);
    // The dismissal at 7 s finds the caller already answered, so it does no more than fetch again.
    EXPECT_EQ(CallCount("RequestInterstitial"), fetches + 2);
}

TEST_F(AdServiceTest, ShowTimeoutEndsWithItsOwnShow) {
    MakeReady();
    ReturningInstall();
    int first = 0;
    int second = 0;
    service->ForceToShowInterstitial([&] { ++first; });
    engine.RunFor(2.0); // shown and dismissed after 1 s; the next ad loads
    EXPECT_EQ(first, 1);
    ASSERT_TRUE(service->HasInterstitial());
    // The second show's shown notice comes late: only its own time-out may end it.
    Ads().ScriptShow(AdFormat::Interstitial, {{AdNotice::Displayed, 4.0}, {AdNotice::Hidden, 0.5}});
    service->ForceToShowInterstitial([&] { ++second; });
    // The first show's 5 s would run out 3 s into the second show. Looking at 4.2 s, before the
    // second one's own end, shows that this old time-out does nothing.
    engine.RunFor(4.2);
    EXPECT_EQ(second, 0) << "the first show's time-out must not end the second show";
    EXPECT_EQ(ZuvoCount("Interstitial show timeout"), 0);
    engine.RunFor(1.0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdServiceTest, ShowsEndingAfterTheServiceIsGoneStillCallTheirCallerOnce) {
    // The wrappers outlive the service: the ends of its shows must not reach its display rules.
    MakeReady();
    service->ForceToShowInterstitial([this] { ++interstitialCalls; });
    service->ShowRewarded("gamefailmenuretry_rewarded",
                          [this](bool earned) { rewardedCalls.push_back(earned); });
    // Both requests have been made by now, and their callbacks are held outside the service, in
    // the wrappers.
    service.reset();
    engine.RunFor(7.0);
    EXPECT_EQ(interstitialCalls, 1);
    EXPECT_EQ(rewardedCalls, (std::vector<bool>{false})) << "the SDK shows one full-screen ad at a time";
}

TEST_F(AdServiceTest, AfterDestroyAdsEveryKindCountsAsAbsent) {
    MakeReady();
    service->DestroyAds();
    EXPECT_FALSE(service->IsBannerShowing());
    EXPECT_FALSE(service->HasInterstitial());
    EXPECT_FALSE(service->HasRewardedVideo());
    EXPECT_EQ(CallCount("DestroyBanner"), 1u);
    AskForEveryShow();
    service->ShowBanner();
    // One call each from the plain and the forced request, made at once because there is nothing
    // left to show.
    EXPECT_EQ(interstitialCalls, 2);
    EXPECT_EQ(rewardedCalls, (std::vector<bool>{false}));
    EXPECT_EQ(ZuvoCount("No registered interstitial ad unit."), 2);
    EXPECT_EQ(ZuvoCount("No registered rewarded video ad unit."), 1);
    EXPECT_EQ(ZuvoCount("No registered banner ad unit."), 1);
    // One line for each kind of ad: banner, interstitial and rewarded video.
    EXPECT_EQ(ZuvoCount(" - Destroy"), 3);
}

TEST_F(AdServiceTest, DestroyAdsAnswersTheShowsInFlightOnceAndFetchesNothingMore) {
    MakeReady();
    ReturningInstall();
    // Clears the pacing rules, which would otherwise refuse the plain interstitial below.
    engine.RunFor(35.0);
    ASSERT_TRUE(service->HasInterstitial());
    ASSERT_TRUE(service->HasRewardedVideo());
    // The SDK stays silent: only the destruction can answer these shows.
    Ads().ScriptShow(AdFormat::Interstitial, {});
    Ads().ScriptShow(AdFormat::Rewarded, {});
    service->ShowInterstitial("levelcomplete_interstitial", [this] { ++interstitialCalls; });
    service->ShowRewarded("gamefailmenuretry_rewarded",
                          [this](bool earned) { rewardedCalls.push_back(earned); });
    // Confirms that both shows are still open, so the callbacks counted later can come from
    // nothing but DestroyAds.
    engine.RunFor(0.5);
    ASSERT_EQ(interstitialCalls, 0);
    ASSERT_TRUE(rewardedCalls.empty());
    // Counted before the destruction, since the end of a show normally starts the next fetch and
    // must not do so here.
    const size_t interstitialFetches = CallCount("RequestInterstitial");
    const size_t rewardedFetches = CallCount("RequestRewardedVideo");
    service->DestroyAds();
    EXPECT_EQ(interstitialCalls, 1);
    EXPECT_EQ(rewardedCalls, (std::vector<bool>{false}));
    engine.RunFor(30.0); // past both show time-outs
    EXPECT_EQ(interstitialCalls, 1);
    EXPECT_EQ(rewardedCalls, (std::vector<bool>{false}));
    EXPECT_EQ(CallCount("RequestInterstitial"), interstitialFetches);
    EXPECT_EQ(CallCount("RequestRewardedVideo"), rewardedFetches);
}

TEST_F(AdServiceTest, EmptyUnitMeansNoWrapperEverywhere) {
    units.BannerAdUnit = ZuvoPlatformSpecificString("", "");
    units.RewardedVideoAdUnit = ZuvoPlatformSpecificString("", "");
    Make();
    // A wrapper object exists, but its unit is empty: the service must not use it.
    auto stray = std::make_unique<MediationRewarded>(analytics, "", true);
    // Replaces the fixture's service with one built by hand: no banner wrapper, the fixture's
    // interstitial and the stray rewarded wrapper.
    service = std::make_unique<MediationHandler>(settings, analytics, nullptr, &rating, units, nullptr,
                                                 interstitial.get(), stray.get());
    int loaded = 0;
    service->OnBannerLoaded.Add([&](float) { ++loaded; });
    service->Init(nullptr);
    engine.RunFor(1.0);
    service->GameReadyToStart().Forget();
    engine.RunFor(6.0);
    EXPECT_EQ(CallCount("RequestBanner"), 0u);
    EXPECT_EQ(CallCount("RequestRewardedVideo"), 0u);
    EXPECT_EQ(loaded, 0);
    std::vector<bool> heard;
    service->ShowRewarded("gamefailmenuretry_rewarded", [&](bool earned) { heard.push_back(earned); });
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_FALSE(service->HasRewardedVideo());
    EXPECT_EQ(ZuvoCount("No registered rewarded video ad unit."), 1);
    // The service holds a plain pointer to stray, a local that is destroyed before the fixture's
    // members, so the service has to go first.
    service.reset();
}

TEST_F(AdServiceTest, ShowsBeforeInitAreRefusedWithOneCallback) {
    Make();
    AskForEveryShow();
    EXPECT_EQ(interstitialCalls, 2);
    EXPECT_EQ(rewardedCalls, (std::vector<bool>{false}));
    // One entry for three requests: the plain interstitial reports its refusal, while the forced
    // one and the rewarded video do not.
    EXPECT_EQ(rating.answers, (std::vector<bool>{true}));
}

TEST_F(AdServiceTest, GamesCountTowardTheRulesOnlyAfterInit) {
    Make();
    // Comes before Init, so it is not counted; the two games after Init give the 2 expected below.
    service->OnGamePlayed();
    service->Init(nullptr);
    service->OnGameStarted();
    service->OnGamePlayed();
    service->OnGamePlayed();
    EXPECT_EQ(service->DisplayConditions()->GamesPlayedSinceLastInterstitial(), 2);
    EXPECT_LE(service->DisplayConditions()->Level().StartTime, service->DisplayConditions()->Level().EndTime);
}

TEST_F(AdServiceTest, ConsentQueriesAndCommandsGoToTheSdk) {
    // Set before Make so that the SDK is configured this way from the start.
    SdkSettings().adsAskForConsent = true;
    Make();
    service->Init(nullptr);
    EXPECT_FALSE(service->ShouldShowConsent()) << "undetermined before the SDK is ready";
    engine.RunFor(1.0);
    EXPECT_TRUE(service->ShouldShowConsent());
    service->SetConsent(false);
    EXPECT_EQ(CallCount("RevokeConsent"), 1u);
    // A refusal is an answer too: once it is given, the player is not asked again.
    EXPECT_FALSE(service->ShouldShowConsent());
}

TEST_F(AdServiceTest, ImpressionsBeforeTheAttributionStartNeverReachIt) {
    // The router is not started: the SDK thread must leave the attribution SDK (and the engine's
    // main-thread accessors) alone, not even make it to have the notice dropped there.
    Make();
    service->Init(nullptr);
    engine.RunFor(1.0);
    service->GameReadyToStart().Forget();
    engine.RunFor(2.0);
    // Waits for the notices from the SDK's thread to be delivered; without this the empty results
    // below could just mean that they were still on their way.
    Ads().FlushBackgroundNotices();
    ASSERT_FALSE(Ads().Calls().Of("RequestBanner").empty());
    EXPECT_EQ(Ads().OnImpressionTrackedEventBg.Count(), 1);
    // The line would show that the impression had been passed on too early, even though nothing
    // was tracked.
    EXPECT_EQ(log.Count("TrackAdRevenue before Start"), 0);
    EXPECT_TRUE(Attribution().Calls().Of("TrackAdRevenue").empty());
}

TEST_F(AdServiceTest, ImpressionsFromTheSdkThreadReachAttribution) {
    MakeReady();
    // The impression has to be delivered before the frames run, as they are what carries it on to
    // the attribution SDK.
    Ads().FlushBackgroundNotices();
    engine.RunFrames(2);
    EXPECT_FALSE(Attribution().Calls().Of("TrackAdRevenue").empty());
}

} // namespace
