#pragma once

#include <memory>

#include "engine/platform/IPrebidAds.h"
#include "framework/ads/MediationInterstitial.h"

namespace framework {

class ZuvoFrameworkSettings;

// The interstitial with a pre-bid in front: each fetch asks for a bid, and the mediation request follows
// in its answer, with the bid's keywords or none. Shows as the plain interstitial does.
class PrebidInterstitial : public MediationInterstitial {
public:
    using Inject = engine::InjectCtor<ZuvoAnalytics&, std::string, bool>;

    PrebidInterstitial(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch);

protected:
    void Fetch() override;

private:
    const ZuvoFrameworkSettings& Settings();

    std::unique_ptr<engine::BidRequest> bidRequest;
    const ZuvoFrameworkSettings* _settings = nullptr;
};

} // namespace framework
