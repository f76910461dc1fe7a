/*
 * Declares a rewarded video that adds the SDK requests to RewardedVideoAd, which itself keeps the
 * load state, the time-outs and the completion.
 */
#pragma once

#include "engine/di/InjectTraits.h"
#include "framework/ads/RewardedVideoAd.h"

namespace framework {

// The rewarded video through the mediation SDK.
class MediationRewarded : public RewardedVideoAd {
public:
    using Inject = engine::InjectCtor<ZuvoAnalytics&, std::string, bool>;

    MediationRewarded(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch);

    void Show(const std::string& placement) override;

protected:
    void Fetch() override;
    void RegisterEvents() override;
    bool IsPlainMediation() const override;
};

} // namespace framework
