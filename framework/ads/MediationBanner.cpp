/*
 * Shows a 320x50 banner at the bottom centre by asking the mediation SDK for it directly. The
 * SDK's load results reach it through the base class's subscription and drive the back-off, whose
 * retry goes through AutoFetch.
 */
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
    // The resetting callback comes first and the retrying one second, the reverse of the order
    // MediationInterstitial::SubscribeToSdk takes.
    SubscribeToSdk([this] { backoff->Reset(); },
                   [this] {
                       // A banner hidden meanwhile is not asked for again.
                       if (IsShowing) backoff->Start();
                   });
}

} // namespace framework
