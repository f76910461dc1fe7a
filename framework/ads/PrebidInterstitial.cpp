/*
 * Puts a bid request before each interstitial load; showing, time-out and retries come from
 * MediationInterstitial.
 */
#include "framework/ads/PrebidInterstitial.h"

#include "engine/platform/Sdk.h"
#include "framework/ads/ShippedAdSettings.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

PrebidInterstitial::PrebidInterstitial(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch)
    : MediationInterstitial(analytics, std::move(adUnit), autoFetch, "Quenor+Orvella") {}

const ZuvoFrameworkSettings& PrebidInterstitial::Settings() {
    if (!_settings) _settings = &ShippedAdSettings();
    return *_settings;
}

void PrebidInterstitial::Fetch() {
    // Bypasses MediationInterstitial::Fetch, which would send the mediation request at once,
    // without waiting for the bid.
    ZuvoInterstitialAd::Fetch();
    bidRequest =
        engine::Sdk::Prebid().CreateInterstitialBidRequest(Settings().PrebidKeys.InterstitialId.Value());
    // A failed bid still sends the mediation request, so its loaded or failed notice can drive the
    // back-off.
    bidRequest->OnFailure.Add([this](const std::string&) { RequestInterstitial(""); });
    bidRequest->OnSuccess.Add(
        [this](const engine::BidResponse& response) { RequestInterstitial(response.keywords); });
    bidRequest->Load();
}

} // namespace framework
