/*
 * Gives the game one static entry point to ads, analytics, rating and settings. Calls look up the
 * handler and the service they need at that moment, and do nothing or return a fallback when
 * either is absent. Init links the handler's and the ad service's callbacks to the facade's own
 * events, so listeners can subscribe here without knowing the services. The banner state, the skip
 * flags and the events live in a state object kept per engine.
 */
#include "framework/startup/ZuvoFramework.h"

#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/ads/AdService.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/startup/ZuvoFrameworkHandler.h"

namespace framework {

namespace {

struct FacadeState : engine::EngineSubsystem {
    bool isBannerLoaded = false;
    float bannerHeight = 0.0f;
    bool isRewardedSkipped = false;
    bool isInterstitialSkipped = false;

    engine::Event<bool> onRewardedAvailabilityChanged;
    engine::Event<bool> onInterstitialAvailabilityChanged;
    engine::Event<float> onBannerLoaded;
    engine::Event<> onBannerFailed;
    engine::Event<> onApplicationPaused;
    engine::Event<> onApplicationResumed;

    // Which callbacks the forwarders were added to, so a second Init adds none.
    const void* pauseForwarded = nullptr;
    // Compared by address only and never dereferenced.
    const void* adsForwarded = nullptr;
};

FacadeState& State() {
    return engine::Engine::Current().Get<FacadeState>();
}

// Args is deduced from the event and from the values, and both must agree: an int passed for an
// Event<float> does not compile.
template <class... Args>
void RaiseIfListened(engine::Event<Args...>& event, Args... args) {
    if (event.HasListeners()) event.Invoke(args...);
}

// Null when there is no handler or when the handler has no analytics service, so callers need a
// single check.
ZuvoAnalytics* Analytics() {
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    return handler ? handler->AnalyticsService() : nullptr;
}

AdService* Ads() {
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    return handler ? handler->AdsService() : nullptr;
}

} // namespace

void ZuvoFramework::Init() {
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    // Without a handler nothing is recorded as forwarded, so a later Init can still make the
    // links.
    if (!handler) return;
    auto& state = State();
    if (state.pauseForwarded != handler) {
        state.pauseForwarded = handler;
        handler->onApplicationPaused.Add(*handler, [](bool paused) {
            // The state is fetched when the callback runs, not captured when it is added, so the
            // lambda holds no reference into it.
            auto& s = State();
            if (paused)
                RaiseIfListened(s.onApplicationPaused);
            else
                RaiseIfListened(s.onApplicationResumed);
        });
    }
    // Tracked apart from the pause callback: if the ad service is still absent at the first Init,
    // a later call adds only the ad forwarders.
    AdService* ads = handler->AdsService();
    if (ads && state.adsForwarded != ads) {
        state.adsForwarded = ads;
        ads->OnRewardedAvailabilityChanged.Add(
            [](bool available) { RaiseIfListened(State().onRewardedAvailabilityChanged, available); });
        ads->OnInterstitialAvailabilityChanged.Add(
            [](bool available) { RaiseIfListened(State().onInterstitialAvailabilityChanged, available); });
        ads->OnBannerLoaded.Add([](float height) {
            auto& s = State();
            // Height and flag are stored before the event is raised, so a listener that asks
            // IsBannerLoaded or BannerHeight sees the new values.
            s.bannerHeight = height;
            s.isBannerLoaded = true;
            RaiseIfListened(s.onBannerLoaded, height);
        });
        ads->OnBannerFailed.Add([] {
            auto& s = State();
            // Only the flag is cleared; bannerHeight keeps the last loaded height, so it means
            // something only while the flag is set.
            s.isBannerLoaded = false;
            RaiseIfListened(s.onBannerFailed);
        });
    }
}

ZuvoFrameworkSettings* ZuvoFramework::Settings() {
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    return handler ? handler->FrameworkSettings() : nullptr;
}

void ZuvoFramework::OnGameStarted(int levelIndex, const std::string& levelId, const std::string& status) {
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    if (!handler) return;
    // Ads and analytics are independent here: either one may be absent and the other is still
    // told.
    if (AdService* ads = handler->AdsService()) ads->OnGameStarted();
    if (ZuvoAnalytics* analytics = handler->AnalyticsService())
        analytics->OnGameStarted(levelIndex, levelId, status);
}

void ZuvoFramework::OnGamePlayed(int levelIndex, const std::string& levelId, bool isSuccessful,
                                 const std::string& status, bool canShowAd) {
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    if (!handler) return;
    // canShowAd holds back only the ad service's call; the finished game is still reported to
    // analytics.
    if (canShowAd) {
        if (AdService* ads = handler->AdsService()) ads->OnGamePlayed();
    }
    if (ZuvoAnalytics* analytics = handler->AnalyticsService())
        analytics->OnGamePlayed(levelIndex, levelId, isSuccessful, status);
}

void ZuvoFramework::TrackProgression(ProgressionStatus progressionStatus, const std::string& statusValue,
                                     const std::string& progression01, int progression01IntValue,
                                     const std::string& progression01StringValue) {
    // Packs the separate values into a ProgressionData, so both overloads share one path to
    // analytics.
    TrackProgression(ProgressionData::Make(progressionStatus, statusValue, progression01,
                                           progression01IntValue, progression01StringValue));
}

void ZuvoFramework::TrackProgression(const ProgressionData& progressionData) {
    if (ZuvoAnalytics* analytics = Analytics()) analytics->TrackProgression(progressionData);
}

void ZuvoFramework::TrackEvent(const std::string& eventName) {
    if (ZuvoAnalytics* analytics = Analytics()) analytics->TrackEvent(eventName);
}

void ZuvoFramework::TrackEvent(const std::string& eventName, const engine::AnalyticsParameters& parameters) {
    if (ZuvoAnalytics* analytics = Analytics()) analytics->TrackEvent(eventName, parameters);
}

void ZuvoFramework::ShowInterstitial(const std::string& placement, std::function<void()> onComplete) {
    if (!State().isInterstitialSkipped) {
        if (AdService* ads = Ads()) {
            // The callback is moved into the service, which is then responsible for calling it;
            // the return keeps the emptied function from reaching the fallback below.
            ads->ShowInterstitial(placement, std::move(onComplete));
            return;
        }
    }
    // Skipped by a tester, or no ad service at all: the caller still hears back once.
    if (onComplete) onComplete();
}

// Ignores the interstitial skip flag, unlike ShowInterstitial, but also completes at once when
// there is no ad service.
void ZuvoFramework::ForceToShowInterstitial(std::function<void()> onComplete) {
    if (AdService* ads = Ads()) {
        ads->ForceToShowInterstitial(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

bool ZuvoFramework::HasInterstitial() {
    AdService* ads = Ads();
    return ads && ads->HasInterstitial();
}

void ZuvoFramework::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onComplete) {
    // Checked before the ad service is looked up, so a skipped video reports success even when no
    // service exists.
    if (State().isRewardedSkipped) {
        engine::Log::Debug("Tester skipped rewarded video.");
        if (onComplete) onComplete(true);
        return;
    }
    if (AdService* ads = Ads()) {
        ads->ShowRewarded(placement, std::move(onComplete));
        return;
    }
    // With no service no video was shown, so the caller is told false and should give no reward.
    if (onComplete) onComplete(false);
}

bool ZuvoFramework::HasRewardedVideo() {
    AdService* ads = Ads();
    return ads && ads->HasRewardedVideo();
}

void ZuvoFramework::ShowBanner() {
    if (AdService* ads = Ads()) ads->ShowBanner();
}

void ZuvoFramework::HideBanner() {
    auto& state = State();
    // Cleared before the event, so listeners already see the banner as gone. Hiding is announced
    // through the same event as a failed load, which makes BannerBackgroundHandler hide its
    // backdrop as well.
    state.isBannerLoaded = false;
    RaiseIfListened(state.onBannerFailed);
    if (AdService* ads = Ads()) ads->HideBanner();
}

void ZuvoFramework::DestroyAds() {
    if (AdService* ads = Ads()) ads->DestroyAds();
}

int ZuvoFramework::GetSecondsSinceLastAd() {
    AdService* ads = Ads();
    // Without an ad service the largest int stands for "no ad yet", so a check for a minimum
    // number of seconds since the last ad passes.
    return ads ? ads->GetSecondsSinceLastAd() : std::numeric_limits<int>::max();
}

void ZuvoFramework::TryToShowRating() {
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    if (handler && handler->RatingService()) handler->RatingService()->TryToShow();
}

void ZuvoFramework::ForceShowRating() {
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    if (handler && handler->RatingService()) handler->RatingService()->ForceShow();
}

bool ZuvoFramework::HasInternetReachability() {
    // Any state other than NotReachable counts as reachable; no request is sent from here.
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

bool ZuvoFramework::IsBannerLoaded() {
    return State().isBannerLoaded;
}
// Sets the flag without raising an event, so listeners such as the banner backdrop are not told.
void ZuvoFramework::SetIsBannerLoaded(bool value) {
    State().isBannerLoaded = value;
}
float ZuvoFramework::BannerHeight() {
    return State().bannerHeight;
}
void ZuvoFramework::SetBannerHeight(float value) {
    State().bannerHeight = value;
}
bool ZuvoFramework::IsRewardedSkipped() {
    return State().isRewardedSkipped;
}
void ZuvoFramework::SetIsRewardedSkipped(bool value) {
    State().isRewardedSkipped = value;
}
bool ZuvoFramework::IsInterstitialSkipped() {
    return State().isInterstitialSkipped;
}
void ZuvoFramework::SetIsInterstitialSkipped(bool value) {
    State().isInterstitialSkipped = value;
}

// This and the accessors below return a reference into the current engine's state, so fetch it
// again for each use instead of keeping it beyond that engine's life.
engine::Event<bool>& ZuvoFramework::OnRewardedAvailabilityChanged() {
    return State().onRewardedAvailabilityChanged;
}
engine::Event<bool>& ZuvoFramework::OnInterstitialAvailabilityChanged() {
    return State().onInterstitialAvailabilityChanged;
}
engine::Event<float>& ZuvoFramework::OnBannerLoaded() {
    return State().onBannerLoaded;
}
engine::Event<>& ZuvoFramework::OnBannerFailed() {
    return State().onBannerFailed;
}
engine::Event<>& ZuvoFramework::OnApplicationPaused() {
    return State().onApplicationPaused;
}
engine::Event<>& ZuvoFramework::OnApplicationResumed() {
    return State().onApplicationResumed;
}

} // namespace framework
