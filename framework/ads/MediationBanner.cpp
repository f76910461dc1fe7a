#include "framework/ads/MediationBanner.h"

#include <typeinfo>

#include "engine/platform/IMediationAds.h"
#include "engine/platform/Sdk.h"

namespace framework {

MediationBanner::MediationBanner(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch)
    : BannerAd(analytics, std::move(adUnit), autoFetch) {
    backoff = ExponentialBackoff::CreateExpBackoff([this] { AutoFetch(); }, "BannerAd");
    RegisterEvents();
}

bool MediationBanner::IsPlainMediation() const {
    return typeid(*this) == typeid(MediationBanner);
}

void MediationBanner::Show() {
    BannerAd::Show();
    engine::Sdk::Ads().RequestBanner(AdUnit, engine::BannerPosition::BottomCenter, {320, 50}, "", "");
}

void MediationBanner::Hide() {
    if (IsShowing) engine::Sdk::Ads().DestroyBanner(AdUnit);
    // A pending retry would bring the hidden banner back.
    backoff->Stop();
    BannerAd::Hide();
}

void MediationBanner::Destroy() {
    if (IsShowing) engine::Sdk::Ads().DestroyBanner(AdUnit);
    backoff->Stop();
    BannerAd::Destroy();
}

void MediationBanner::RegisterEvents() {
    BannerAd::RegisterEvents();
    auto& sdk = engine::Sdk::Ads();
    sdkSubscriptions.push_back(
        sdk.OnBannerLoadedEvent.Subscribe([this](const std::string& unit, float height) {
            if (unit != AdUnit) return;
            OnAdLoadedCallback(height);
            backoff->Reset();
        }));
    sdkSubscriptions.push_back(
        sdk.OnBannerFailedEvent.Subscribe([this](const std::string& unit, const engine::AdError& error) {
            if (unit != AdUnit) return;
            OnAdFailedCallback(error.message);
            // A banner hidden meanwhile is not asked for again.
            if (IsShowing) backoff->Start();
        }));
    sdkSubscriptions.push_back(sdk.OnBannerClickedEvent.Subscribe([this](const std::string& unit) {
        if (unit == AdUnit) OnAdClickedCallback();
    }));
}

} // namespace framework
