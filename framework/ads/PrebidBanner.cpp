/*
 * Runs a repeating pre-bid request and turns its answers into a mediation banner. Show creates the
 * request and loads it; success and failure both end in ShowWithKeywords, which creates the view
 * on the first answer and refreshes it on later ones. Hide keeps the view and its flag for the
 * next Show, while Destroy gives up both the view and the request.
 */
#include "framework/ads/PrebidBanner.h"

#include "engine/core/Log.h"
#include "engine/platform/IMediationAds.h"
#include "engine/platform/Sdk.h"
#include "framework/ads/ShippedAdSettings.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

PrebidBanner::PrebidBanner(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch)
    : BannerAd(analytics, std::move(adUnit), autoFetch) {
    RegisterEvents();
}

const ZuvoFrameworkSettings& PrebidBanner::Settings() {
    if (!_settings) _settings = &ShippedAdSettings();
    return *_settings;
}

void PrebidBanner::Show() {
    BannerAd::Show();
    // A view kept hidden by Hide is shown again; the new bid refreshes it.
    if (_isBannerViewCreated) engine::Sdk::Ads().ShowBanner(AdUnit);
    engine::Log::Debug("ZUVO::ORVELLA->Trying to Request OrvellaBannerAd..");
    // Assigning destroys the request left by an earlier Show, so one is held at a time.
    _bannerBidRequest =
        engine::Sdk::Prebid().CreateBannerBidRequest(320, 50, Settings().PrebidKeys.BannerId.Value());
    engine::Log::Debug("ZUVO::ORVELLA->Register events of OrvellaBannerAdRequests..");
    // Both handlers are added before Load, so an early answer is not lost.
    _bannerBidRequest->OnFailure.Add([this](const std::string& error) { HandleBannerFailed(error); });
    _bannerBidRequest->OnSuccess.Add(
        [this](const engine::BidResponse& response) { HandleBannerSuccess(response); });
    engine::Log::Debug("ZUVO::ORVELLA->OrvellaBannerAd requested!..");
    _bannerBidRequest->SetAutoRefresh(true, RefreshSeconds);
    engine::Log::Debug("ZUVO::ORVELLA->OrvellaBannerAd AutoRefresh activated!..");
    _bannerBidRequest->Load();
    engine::Log::Debug("ZUVO::ORVELLA->Trying to Load OrvellaBannerAd..");
}

void PrebidBanner::HandleBannerSuccess(const engine::BidResponse& response) {
    engine::Log::Debug("ZUVO::ORVELLA->OrvellaBannerAd Succeed!!!");
    ShowWithKeywords(response.keywords);
}

void PrebidBanner::HandleBannerFailed(const std::string&) {
    engine::Log::Debug("ZUVO::ORVELLA->OrvellaBannerAd FAILED!!!");
    ShowWithKeywords("");
}

void PrebidBanner::ShowWithKeywords(const std::string& keywords) {
    // An answer that comes after Hide neither creates nor shows the banner.
    if (!IsShowing) return;
    engine::IMediationAds& sdk = engine::Sdk::Ads();
    if (_isBannerViewCreated) {
        sdk.RefreshBanner(AdUnit, keywords, "");
        return;
    }
    _isBannerViewCreated = true;
    sdk.RequestBanner(AdUnit, engine::BannerPosition::BottomCenter, {320, 50}, keywords, "");
    // The SDK's own refresh is switched off, leaving the 20 s bid refresh to set the pace: an
    // answer at 1 s requests the view, and the next, about 20 s later, refreshes it.
    sdk.StopBannerAutoRefresh(AdUnit);
}

void PrebidBanner::Hide() {
    if (IsShowing) {
        engine::Sdk::Ads().HideBanner(AdUnit);
        if (_bannerBidRequest) _bannerBidRequest->SetAutoRefresh(false, RefreshSeconds);
    }
    BannerAd::Hide();
}

void PrebidBanner::Destroy() {
    // Hide also stops the request's refresh, and needs IsShowing still true to do so.
    if (IsShowing) Hide();
    // The kept view goes too, hidden or not.
    if (_isBannerViewCreated) engine::Sdk::Ads().DestroyBanner(AdUnit);
    // Without this a later Show would call ShowBanner and RefreshBanner on a view that is gone.
    _isBannerViewCreated = false;
    _bannerBidRequest.reset();
    BannerAd::Destroy();
}

void PrebidBanner::RegisterEvents() {
    BannerAd::RegisterEvents();
    // No back-off: the bid request's own refresh brings the next banner.
    SubscribeToSdk(nullptr, nullptr);
}

} // namespace framework
