#pragma once

#include "engine/di/InjectTraits.h"
#include "framework/ads/BannerAd.h"

namespace framework {

// The banner through the mediation SDK alone; a failed load is retried with the back-off.
class MediationBanner : public BannerAd {
public:
    using Inject = engine::InjectCtor<ZuvoAnalytics&, std::string, bool>;

    MediationBanner(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch);

    std::string Mediation() const override { return "Quenor"; }
    void Show() override;
    void Hide() override;
    void Destroy() override;

protected:
    void RegisterEvents() override;
    bool IsPlainMediation() const override;
};

} // namespace framework
