/*
 * Exercises the ad wrappers, the installer that chooses between them and the setter that fills the
 * SDK configuration, all against the simulated SDKs. A test usually queues answers for coming
 * loads or bids, triggers a fetch or a show, steps time, and then compares recorded calls, events
 * and log lines. Settings that have to be found as a resource are registered through ShipSettings
 * before the code that looks them up runs. The simulated SDKs are reached through static
 * accessors, while the wrappers are locals of the test or members of the fixture.
 */
#include <map>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "AdsTest.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/OutsideCalls.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Find.h"
#include "framework/ads/AdServiceInstaller.h"
#include "framework/ads/PrebidAdHandler.h"
#include "framework/ads/PrebidBanner.h"
#include "framework/ads/PrebidInterstitial.h"
#include "framework/ads/ZuvoFrameworkAdUnitSetter.h"
#include "support/TempFolder.h"

using namespace framework;
using engine::AdFormat;
using engine::SimulatedAnswer;

namespace {

class WrapperTest : public AdsTest {
protected:
    // Registers a fresh copy of the shipped settings with the changes applied. The fixture's own
    // settings member is a separate object and keeps its values.
    static void ShipSettings(const nlohmann::json& changes) {
        auto shipped = std::make_unique<ZuvoFrameworkSettings>(MakeShippedFrameworkSettings());
        // A failed assertion leaves just this function, before anything is registered, and the
        // calling test carries on. The check sits in a void function because such an assertion
        // cannot be used in a constructor, and PrebidTest calls this from one.
        ASSERT_TRUE(shipped->FromJson(changes));
        engine::Resources::Register(ZuvoFrameworkSettings::ResourceName, std::move(shipped));
    }
    static engine::SimulatedPrebidAds& Prebid() { return engine::Sdk::SimulatedPrebid(); }
    // The mediation SDK started and ready, without the ad service.
    void StartSdk() {
        // A pushed answer serves one request, while SetStanding gives the answer for those that
        // follow. The two frames below let the start-up answer arrive.
        Ads().InitAnswers().Push(SimulatedAnswer::Succeed(0));
        Ads().Initialize({});
        engine.RunFrames(2);
    }
};

TEST_F(WrapperTest, FailedLoadsRetryAfterGrowingWaitsAndASuccessResets) {
    StartSdk();
    Ads().LoadAnswers(AdFormat::Rewarded).SetStanding(SimulatedAnswer::Fail("no fill", 0));
    MediationRewarded video(analytics, "rewarded-unit", true);
    video.AutoFetch();
    // AutoFetch has already sent its first request, so the recorded times are those of the
    // retries. They fall at about 0, 1, 3, 7, 15, 31, 47 and 63 seconds, which is eight calls
    // within the 65.
    std::vector<double> times = CallTimes("RequestRewardedVideo", 65.0);
    ASSERT_GE(times.size(), 8u);
    // The first failure is retried at once (one frame for the answer), then after 1, 2, 4, 8, 16, 16 s.
    EXPECT_LT(times[0], 0.05 + engine::Time::Elapsed() - 65.0);
    const std::vector<double> waits = {1, 2, 4, 8, 16, 16};
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(times[i + 1] - times[i], waits[i], 0.05) << "wait " << i;
    EXPECT_GE(ZuvoCount("ExponentialBackoff|RewardedVideoAd will wait: 16 seconds before callback"), 2);

    // A success resets the sequence: the next failure is retried at once again.
    Ads().LoadAnswers(AdFormat::Rewarded).SetStanding(SimulatedAnswer::Succeed(0));
    // The longest wait is 16 seconds, so after 17 a pending retry has run and met the successful
    // answer.
    engine.RunFor(17.0);
    ASSERT_TRUE(video.IsLoaded());
    Ads().LoadAnswers(AdFormat::Rewarded).SetStanding(SimulatedAnswer::Fail("no fill", 0));
    Ads().ExpireAd(AdFormat::Rewarded, "rewarded-unit");
    // The first of these calls replaces the expired ad, the second is the retry at once and the
    // third comes after 1 second. Had the sequence not been reset, the next wait would still be 16
    // seconds and the third call would miss this window.
    times = CallTimes("RequestRewardedVideo", 1.5);
    ASSERT_GE(times.size(), 3u);
    EXPECT_LT(times[1] - times[0], 0.1);
    EXPECT_NEAR(times[2] - times[1], 1.0, 0.1);
}

TEST_F(WrapperTest, FailureWhileAWaitIsPendingNeitherWaitsTwiceNorAdvances) {
    int calls = 0;
    auto backoff = ExponentialBackoff::CreateExpBackoff([&] { ++calls; }, "Test");
    backoff->Start(); // 0: at once
    EXPECT_EQ(calls, 1);
    // The sequence has moved past its first step, so this start waits, and the two that follow
    // find it pending and are ignored.
    backoff->Start(); // waits 1 s
    backoff->Start();
    backoff->Start();
    EXPECT_TRUE(backoff->IsPending());
    engine.RunFor(1.1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ZuvoCount("Test will wait: 1 seconds"), 1);
    // The wait of 1 second is over, so this start takes the next step. Its line is written when
    // the wait begins, which allows the check before time moves on.
    backoff->Start();
    EXPECT_EQ(ZuvoCount("Test will wait: 2 seconds"), 1) << "the pending starts did not advance the sequence";
    // Reset also cancels the pending call: 3 seconds would have been enough for the 2 second wait
    // to end and raise calls to 3.
    backoff->Reset();
    engine.RunFor(3.0);
    EXPECT_EQ(calls, 2);
}

TEST_F(WrapperTest, MissingBackoffHostIsALoggedErrorNotACrash) {
    // Removes the host that the fixture put into the scene, since waits run on such a component.
    for (auto* host : engine::FindObjectsOfType<ExponentialBackoff>())
        engine::Destroy(host->GetGameObject());
    engine.RunFrame();
    int calls = 0;
    auto backoff = ExponentialBackoff::CreateExpBackoff([&] { ++calls; }, "Lonely");
    // The first start calls back at once and needs no host. The second would have to wait, so it
    // logs the error and its callback is dropped.
    backoff->Start();
    backoff->Start();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ZuvoCount("Lonely cannot wait"), 1);
    engine.RunFor(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(WrapperTest, NoticesOfOtherUnitsChangeNothing) {
    MediationInterstitial mine(analytics, "mine", true);
    std::vector<bool> availability;
    mine.OnAvailabilityChanged.Add([&](bool available) { availability.push_back(available); });
    // The SDK's events carry the unit id and reach wrappers of other units too, so a wrapper has
    // to compare the id before it acts. They are raised by hand here, which needs no started SDK.
    Ads().OnInterstitialLoadedEvent("other");
    Ads().OnInterstitialDismissedEvent("other");
    EXPECT_TRUE(availability.empty());
    Ads().OnInterstitialLoadedEvent("mine");
    EXPECT_EQ(availability, (std::vector<bool>{true}));
}

TEST_F(WrapperTest, InterstitialWithAutoFetchOffDoesNotRetry) {
    Ads().LoadAnswers(AdFormat::Interstitial).SetStanding(SimulatedAnswer::Fail("no fill", 0));
    MediationInterstitial ad(analytics, "unit", false);
    // The failure is raised directly because nothing was requested. The 3 seconds that follow
    // would cover both the retry at once and the one after 1 second.
    Ads().OnInterstitialFailedEvent("unit", engine::AdError{-1, "no fill"});
    engine.RunFor(3.0);
    EXPECT_EQ(CallCount("RequestInterstitial"), 0u);
}

TEST_F(WrapperTest, HiddenBannerStaysHiddenAfterAFailedLoad) {
    StartSdk();
    Ads().LoadAnswers(AdFormat::Banner).SetStanding(SimulatedAnswer::Fail("no fill", 0.5));
    MediationBanner ad(analytics, "banner", true);
    ad.Show();
    engine.RunFor(0.6); // failed once, retried at once, failed again: a 1 s wait is pending
    // The count is taken right before Hide, so a request sent in the next 5 seconds, whether by a
    // late failure or by a wait that ends, would break the comparison.
    size_t requests = CallCount("RequestBanner");
    ad.Hide();
    engine.RunFor(5.0);
    EXPECT_EQ(CallCount("RequestBanner"), requests);
    EXPECT_FALSE(Ads().IsBannerVisible("banner"));
}

TEST_F(WrapperTest, BannerWithAutoFetchOffRetriesOnlyIntoItsAutoFetchLine) {
    StartSdk();
    Ads().LoadAnswers(AdFormat::Banner).SetStanding(SimulatedAnswer::Fail("no fill", 0.1));
    MediationBanner ad(analytics, "banner", false);
    std::vector<std::string> failed;
    // The failure is still reported to listeners with fetching off. What is missing is the second
    // request: the retry ends in a log line instead.
    ad.OnAdFailed.Add([&] { failed.push_back("failed"); });
    ad.Show();
    engine.RunFor(3.0);
    EXPECT_EQ(CallCount("RequestBanner"), 1u);
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_EQ(
        ZuvoCount(
            "BannerAd|BannerAd - Mediation: Quenor - AdUnit: banner - OnAdFailedCallback, error: no fill"),
        1);
    EXPECT_EQ(ZuvoCount("AUTOFETCH IS DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE"), 1);
}

TEST_F(WrapperTest, BannerLoadRaisesShownAndCountsARefresh) {
    // A derived type with the same constructors, used to show that a banner's load is counted for
    // subclasses as well.
    struct Tester : MediationBanner {
        using MediationBanner::MediationBanner;
    };
    StartSdk();
    StartBackends();
    // The count is compared as a difference because it may not start at zero. The backends are
    // started first so that both loads can reach it.
    int before = conversion.BannerCount();
    MediationBanner plain(analytics, "plain", true);
    Tester tester(analytics, "tester", true);
    std::vector<float> heights;
    plain.OnAdShown.Add([&](float height) { heights.push_back(height); });
    plain.Show();
    tester.Show();
    engine.RunFor(1.0);
    // The listener is attached to one of the two banners, so one load gives exactly one height.
    EXPECT_EQ(heights, (std::vector<float>{50.0f}));
    EXPECT_EQ(conversion.BannerCount(), before + 2);
}

TEST_F(WrapperTest, ExpiredRewardedVideoIsNoLongerOffered) {
    MakeReady();
    ASSERT_TRUE(service->HasRewardedVideo());
    // The replacement for the expired ad gets no answer, which keeps the wrapper in its fetching
    // state.
    Ads().LoadAnswers(AdFormat::Rewarded).Push(SimulatedAnswer::Never());
    Ads().ExpireAd(AdFormat::Rewarded, Unit(AdFormat::Rewarded));
    engine.RunFrames(2);
    EXPECT_FALSE(service->HasRewardedVideo());
    EXPECT_TRUE(rewarded->IsFetching());
    // A fetch that is never answered gives way after its time-out: the wrapper asks again.
    size_t requests = CallCount("RequestRewardedVideo");
    // The unanswered request is already part of the count, so the one that is added comes from the
    // time-out. The time-out is handled as a failed load, and the first retry after a failure has
    // no wait, so half a second of margin is enough.
    engine.RunFor(RewardedVideoAd::LoadAnswerTimeoutSeconds + 0.5);
    EXPECT_EQ(CallCount("RequestRewardedVideo"), requests + 1);
    EXPECT_EQ(ZuvoCount("OnAdFailedCallback, error: no answer to the load request"), 1);
}

// --- Pre-bid ---

class PrebidTest : public WrapperTest {
protected:
    PrebidTest() {
        // Both platforms get the same value, so the tests do not depend on the one they are built
        // for.
        ShipSettings({{"PrebidKeys",
                       {{"AppId", {{"iOS", "app"}, {"android", "app"}}},
                        {"BannerId", {{"iOS", "slot-banner"}, {"android", "slot-banner"}}},
                        {"InterstitialId", {{"iOS", "slot-inter"}, {"android", "slot-inter"}}}}}});
        Prebid().Initialize("app");
        StartSdk();
    }
};

TEST_F(PrebidTest, BannerBidAnswersCreateThenRefreshTheView) {
    // Just the first bid fails; the bid of the later refresh gets the simulator's usual answer.
    Prebid().BidAnswers(engine::BidKind::Banner).Push(SimulatedAnswer::Fail("no bid"));
    PrebidBanner ad(analytics, "banner", true);
    std::vector<float> heights;
    ad.OnAdShown.Add([&](float height) { heights.push_back(height); });
    ad.Show();
    // Both lines are written by Show itself, before a frame has run.
    EXPECT_TRUE(log.Contains("ZUVO::ORVELLA->Trying to Request OrvellaBannerAd.."));
    EXPECT_TRUE(log.Contains("ZUVO::ORVELLA->OrvellaBannerAd AutoRefresh activated!.."));
    engine.RunFor(1.0);
    EXPECT_TRUE(log.Contains("ZUVO::ORVELLA->OrvellaBannerAd FAILED!!!"));
    auto requests = Ads().Calls().Of("RequestBanner");
    // A failed bid does not stop the banner: the mediation view is requested all the same.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].args["keywords"], "");
    // The wrapper renews the banner on its own timer, so the SDK's automatic refresh is switched
    // off once for the new view.
    EXPECT_EQ(CallCount("StopBannerAutoRefresh"), 1u);
    engine.RunFor(PrebidBanner::RefreshSeconds);
    // After a full refresh period the existing view is refreshed and no second one is created.
    EXPECT_EQ(CallCount("RequestBanner"), 1u);
    EXPECT_GE(CallCount("RefreshBanner"), 1u);
    ASSERT_FALSE(heights.empty()) << "the mediation banner's loads reach OnAdShown";
    EXPECT_EQ(heights[0], 50.0f);
    EXPECT_TRUE(ad.IsBannerViewCreated());
}

TEST_F(PrebidTest, HiddenBannerIgnoresLateBidsShowsAgainAndIsDestroyedWhenHidden) {
    PrebidBanner ad(analytics, "banner", true);
    ad.Show();
    // The bid is still on its way here. Its answer has to look at whether the banner is still
    // wanted, or a hidden banner would appear a moment later.
    ad.Hide(); // before the bid answers
    engine.RunFor(1.0);
    EXPECT_EQ(CallCount("RequestBanner"), 0u) << "a bid after Hide creates nothing";
    ad.Show();
    engine.RunFor(1.0);
    EXPECT_TRUE(Ads().IsBannerVisible("banner"));
    ad.Hide();
    EXPECT_FALSE(Ads().IsBannerVisible("banner"));
    // No frame runs between this call and the check, so the view comes back at once, without
    // waiting for a new bid.
    ad.Show();
    EXPECT_TRUE(Ads().IsBannerVisible("banner")) << "the kept view is shown again";
    ad.Hide();
    // Destroying works on a hidden banner too, because Hide keeps the view instead of releasing
    // it.
    ad.Destroy();
    EXPECT_EQ(CallCount("DestroyBanner"), 1u);
    EXPECT_FALSE(ad.IsBannerViewCreated());
}

TEST_F(PrebidTest, InterstitialAsksForABidFirstAndRetriesAFailedLoad) {
    PrebidInterstitial ad(analytics, "inter", true);
    Ads().LoadAnswers(AdFormat::Interstitial).Push(SimulatedAnswer::Fail("no fill", 0.1));
    ad.AutoFetch();
    // Nothing is requested yet, because the mediation load waits for the bid and passes its
    // keywords on.
    EXPECT_EQ(CallCount("RequestInterstitial"), 0u);
    engine.RunFor(2.0);
    auto requests = Ads().Calls().Of("RequestInterstitial");
    // The one pushed failure uses up the first load, and the retry without a wait then succeeds
    // well within the 2 seconds.
    ASSERT_EQ(requests.size(), 2u) << "the failed load was fetched again";
    EXPECT_NE(requests[0].args["keywords"], "");
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(PrebidTest, HandlerStartsTheSdkAndWaitsForConsentForLocationAndLogging) {
    Make();
    service->Init(nullptr);
    // The SDK reports a region where the consent dialog applies, so consent counts as not yet
    // given until SetConsent is called.
    Ads().OnSdkInitializedEvent(
        "", engine::MediationSdkConfiguration{true, engine::ConsentDialogState::Applies, "US"});
    // The handler works with the service through a raw pointer. As a local it is gone before the
    // fixture destroys the service.
    PrebidAdHandler handler(settings, service.get());
    settings.PrebidKeys.AppId = ZuvoPlatformSpecificString("bound-app", "bound-app");
    handler.Initialize();
    const auto& calls = Prebid().Calls();
    EXPECT_EQ(calls.Of("SetUseGeolocation").back().args, (nlohmann::json{{"enabled", false}}));
    EXPECT_EQ(calls.Of("SetLoggingEnabled").back().args, (nlohmann::json{{"enabled", false}}));
    // The latest recorded call decides: giving consent has to send both switches again, now
    // enabled, without another Initialize.
    service->SetConsent(true);
    EXPECT_EQ(Prebid().Calls().Of("SetUseGeolocation").back().args, (nlohmann::json{{"enabled", true}}));
    EXPECT_EQ(Prebid().Calls().Of("SetLoggingEnabled").back().args, (nlohmann::json{{"enabled", true}}));
}

// --- Bindings and the ad unit setter ---

struct BindingCase {
    const char* name;
    std::string appId, bannerId, interstitialId;
    bool handler, prebidBanner, prebidInterstitial;
};

TEST_F(WrapperTest, BindingsChooseTheWrappersFromThePrebidKeys) {
    // The app id gates the rest: without it both slots are ignored and the plain wrappers are
    // bound. With it, each slot decides for its own ad kind.
    const std::vector<BindingCase> cases = {
        {"no app id", "", "b", "i", false, false, false},
        {"all set", "a", "b", "i", true, true, true},
        {"no banner slot", "a", "", "i", true, false, true},
        {"no interstitial slot", "a", "b", "", true, true, false},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto pair = [](const std::string& v) { return nlohmann::json{{"iOS", v}, {"android", v}}; };
        // The bound settings object stays the same in all four rounds, so the differing results
        // come from the registered resource. It has to be registered before Install.
        ShipSettings({{"PrebidKeys",
                       {{"AppId", pair(c.appId)},
                        {"BannerId", pair(c.bannerId)},
                        {"InterstitialId", pair(c.interstitialId)}}}});
        // A new container per case keeps the bindings of one round out of the next.
        auto container = engine::DiContainer::Create();
        container->BindInstance(settings);
        container->BindInstance(analytics);
        AdServiceInstaller::Install(*container);
        EXPECT_EQ(container->HasBinding<PrebidAdHandler>(), c.handler);
        // Casting the pointer gives null for another type, so the comparison can be made in both
        // directions.
        EXPECT_EQ(dynamic_cast<PrebidBanner*>(&container->Resolve<BannerAd>()) != nullptr, c.prebidBanner);
        EXPECT_EQ(dynamic_cast<PrebidInterstitial*>(&container->Resolve<ZuvoInterstitialAd>()) != nullptr,
                  c.prebidInterstitial);
        // Rewarded ads have no pre-bid variant here, so this binding is the same in every case.
        EXPECT_NE(dynamic_cast<MediationRewarded*>(&container->Resolve<RewardedVideoAd>()), nullptr);
        EXPECT_EQ(container->TryResolve<PrebidAdHandler>() != nullptr, c.handler);
        AdService& ads = container->Resolve<AdService>();
        EXPECT_EQ(ads.TAG(), "MediationHandler");
        // The unit stays that of the mediation SDK even when a pre-bid wrapper is bound.
        EXPECT_EQ(container->Resolve<BannerAd>().AdUnit, settings.AdUnitDetails.BannerAdUnit.Value());
    }
}

TEST_F(WrapperTest, AlternativeInstallerTakesOverOnlyWithAnInstallOperation) {
    auto container = engine::DiContainer::Create();
    container->BindInstance(settings);
    container->BindInstance(analytics);
    // Registered by name alone, without an operation. The installer logs that it found the type,
    // cannot run it and goes on with its own bindings.
    AdServiceInstaller::RegisterInstallerType("TarvikHandlerInstaller");
    AdServiceInstaller::Install(*container);
    EXPECT_TRUE(log.Contains("TarvikHandlerInstaller found. Installing dependencies..."));
    EXPECT_TRUE(log.Contains("Could not locate Install method of TarvikHandlerInstaller."));
    EXPECT_TRUE(container->HasBinding<AdService>());

    auto other = engine::DiContainer::Create();
    engine::DiContainer* given = nullptr;
    // The same name is registered again, now with an operation. This one receives the container
    // and replaces the standard bindings entirely.
    AdServiceInstaller::RegisterInstallerType("TarvikHandlerInstaller",
                                              [&](engine::DiContainer& target) { given = &target; });
    AdServiceInstaller::Install(*other);
    EXPECT_EQ(given, other.get());
    EXPECT_FALSE(other->HasBinding<AdService>());
    // The registration is static and its callback refers to the local variable given, so it has to
    // be removed before the test returns. The checks above do not end the test early, so this line
    // is reached even when one fails.
    AdServiceInstaller::UnregisterInstallerType("TarvikHandlerInstaller");
}

TEST_F(WrapperTest, UnitSetterFillsNetworkValuesFromTheShippedSettings) {
    ShipSettings({{"AlphaNetworkAppId", {{"iOS", "alpha-ios"}, {"android", "alpha-android"}}},
                  {"SceneToLoadOnReady", "Game"}});
    auto& setter = engine::GameObject::Create("Sdk").AddComponent<ZuvoFrameworkAdUnitSetter>();
    engine::MediationConfiguration configuration;
    // Each value may name a settings field. "AlphaNetworkAppId" becomes the id for the current
    // platform and "SceneToLoadOnReady" becomes "Game", while "value" matches no field and stays
    // as it is.
    configuration.mediatedNetworks = {
        {"alpha", {{"app_id", "AlphaNetworkAppId"}, {"fixed", "value"}, {"scene", "SceneToLoadOnReady"}}},
        {"beta", {{"logo", "LogoSprite"}, {"case", "alphanetworkappid"}, {"private", "latestAppVersion"}}}};
    // The checks at the end read this same object, so the setter writes into the caller's
    // configuration and not into a copy.
    setter.OnSdkConfiguration(configuration);
    // The service's start hands the configuration to the setter before the SDK starts.
    Make();
    service->Init(nullptr);
    // The call log masks the SDK key, which the placeholder unit id contains.
    EXPECT_EQ(Ads().Calls().Of("Initialize").back().args["adUnitId"],
              engine::OutsideCalls::Masked(settings.AdUnitDetails.InterstitialAdUnit.Value()));
    EXPECT_EQ(configuration.adUnitId, settings.AdUnitDetails.InterstitialAdUnit.Value());
    ASSERT_EQ(configuration.mediatedNetworks.size(), 2u);
    EXPECT_EQ(configuration.mediatedNetworks[0].name, "alpha");
    // Whole maps are compared, so an entry that was lost or added would fail as well as a wrong
    // value.
    EXPECT_EQ(configuration.mediatedNetworks[0].configuration,
              (std::map<std::string, std::string>{
                  {"app_id", ZuvoPlatformSpecificString("alpha-ios", "alpha-android").Value()},
                  {"fixed", "value"},
                  {"scene", "Game"}}));
    EXPECT_EQ(
        configuration.mediatedNetworks[1].configuration,
        (std::map<std::string, std::string>{{"case", "alphanetworkappid"}, {"private", "latestAppVersion"}}))
        << "a field holding nothing drops its entry; names compare with case; private fields are not read";
}

TEST_F(WrapperTest, PlacementsReachTheEventsFile) {
    engine::testing::TempFolder folder;
    // Saved as a copy and put back at the end, because the data path is shared by the whole
    // program and must not go on pointing into the temporary folder.
    const std::filesystem::path previous = engine::Application::PersistentDataPath();
    engine::Application::SetPersistentDataPath(folder.path);
    engine::OutsideCalls::SetFileEnabled(true);
    MakeReady();
    // Marks the installation as returning, so the rules for a first interstitial, with their
    // minimum of games, do not hold these back.
    engine::Preferences::SetInt(InterstitialAdDisplayConditions::IsFirstInterstitialDisplayedKey, 1);
    const std::vector<std::string> placements = {
        "gamescenereloaded_interstitial", "levelcomplete_interstitial", "levelcompleted_interstitial",
        "minigamecompleted_interstitial", "stepcompleted_interstitial"};
    for (const std::string& placement : placements) {
        // The shipped pacing is 30 seconds between interstitials, so 33 lets each one through
        // without a game being played.
        engine.RunFor(33.0);
        service->ShowInterstitial(placement, nullptr);
    }
    // Gives the last interstitial time to end before the first rewarded video is shown.
    engine.RunFor(3.0);
    for (const std::string& placement :
         {std::string("gamefailmenuretry_rewarded"), std::string("ingameshop_hat_rewarded")}) {
        service->ShowRewarded(placement, nullptr);
        engine.RunFor(4.0);
    }
    std::ifstream in(folder / "events.jsonl");
    // The empty braces make the end-of-stream iterator, so the whole file is read. They also keep
    // this line from being taken for a function declaration.
    std::string text(std::istreambuf_iterator<char>(in), {});
    for (const std::string& placement : placements)
        EXPECT_NE(text.find("\"" + placement + "\""), std::string::npos) << placement;
    EXPECT_NE(text.find("\"gamefailmenuretry_rewarded\""), std::string::npos);
    EXPECT_NE(text.find("\"ingameshop_hat_rewarded\""), std::string::npos);
    engine::Application::SetPersistentDataPath(previous);
}

} // namespace
