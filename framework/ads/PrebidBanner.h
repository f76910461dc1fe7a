#pragma once

#include <memory>

#include "engine/di/InjectTraits.h"
#include "engine/platform/IPrebidAds.h"
#include "framework/ads/BannerAd.h"

namespace framework {

class ZuvoFrameworkSettings;

// The banner with a pre-bid in front: a 320x50 bid request refreshing every 20 s sets the pace, and each
// answer (bid or no bid) creates or refreshes the mediation banner view with the bid's keywords.
class PrebidBanner : public BannerAd {
public:
    using Inject = engine::InjectCtor<ZuvoAnalytics&, std::string, bool>;
    static constexpr double RefreshSeconds = 20.0;

    PrebidBanner(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch);

    std::string Mediation() const override { return "Quenor+Orvella"; }
    void Show() override;
    void Hide() override;
    void Destroy() override;

    bool IsBannerViewCreated() const { return _isBannerViewCreated; }

protected:
    void RegisterEvents() override;

private:
    void HandleBannerSuccess(const engine::BidResponse& response);
    void HandleBannerFailed(const std::string& error);
    void ShowWithKeywords(const std::string& keywords);
    const ZuvoFrameworkSettings& Settings();

    std::unique_ptr<engine::BidRequest> _bannerBidRequest;
    bool _isBannerViewCreated = false;
    const ZuvoFrameworkSettings* _settings = nullptr;
};

} // namespace framework
