#pragma once

#include <memory>

#include "engine/di/InjectTraits.h"
#include "engine/time/Timers.h"
#include "framework/ads/ExponentialBackoff.h"
#include "framework/ads/ZuvoInterstitialAd.h"

namespace framework {

// The interstitial through the mediation SDK alone. A show without a shown notice within 5 s is
// completed all the same, so the caller always hears back.
class MediationInterstitial : public ZuvoInterstitialAd {
public:
    using Inject = engine::InjectCtor<ZuvoAnalytics&, std::string, bool>;
    static constexpr double ShowTimeoutSeconds = 5.0;

    MediationInterstitial(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch);
    ~MediationInterstitial() override;

    void Show(const std::string& placement) override;
    bool IsLoaded() const override;

protected:
    MediationInterstitial(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch,
                          std::string mediation);

    void Fetch() override;
    void RegisterEvents() override;
    bool IsPlainMediation() const override;
    void OnShowEnded() override;
    // The mediation request for this unit, with the keywords of a bid when there is one.
    void RequestInterstitial(const std::string& keywords);
    // Subscribes to the SDK's interstitial notices of this unit; `onFailed` runs on a failed load.
    void SubscribeToSdk(std::function<void()> onFailed, std::function<void()> onLoaded);

    bool shown = false;
    std::unique_ptr<ExpBackoff> backOff;

private:
    void StartShowTimeout(double seconds);

    engine::TimerId showTimeout = 0;
    engine::LifeOwner life;
};

} // namespace framework
