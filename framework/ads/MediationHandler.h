#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/di/InjectTraits.h"
#include "engine/platform/IMediationAds.h"
#include "engine/time/Cancellation.h"
#include "framework/ads/AdService.h"

namespace framework {

// The ad service over the mediation SDK: starts it with an 8 s completion time-out and wires the wrappers
// once it is ready.
class MediationHandler : public AdService {
public:
    using Inject =
        engine::InjectCtor<ZuvoFrameworkSettings&, ZuvoAnalytics&, ZuvoRemoteConfig*, IRatingService*,
                           const AdUnitDetails&, BannerAd*, ZuvoInterstitialAd*, RewardedVideoAd*>;
    static constexpr double InitTimeoutSeconds = 8.0;

    using AdService::AdService;
    ~MediationHandler() override;

    std::string TAG() const override { return "MediationHandler"; }
    void Init(std::function<void()> onInitCompleted) override;
    bool ShouldShowConsent() override;
    void SetConsent(bool consent) override;
    engine::Task<> GameReadyToStart() override;

    bool CompletedReturned() const { return completedReturned; }

protected:
    void OnInitialized() override;

private:
    // What the SDK's impression thread may reach: the router while this service lives, then nothing. The
    // lock lets the destructor wait for a notice already running on that thread.
    struct ImpressionTarget {
        std::mutex mutex;
        ZuvoAnalytics* analytics = nullptr;
    };

    engine::Task<> CompleteTimeout(double seconds);
    void OnSdkInitialized(const std::string& adUnit, const engine::MediationSdkConfiguration& configuration);
    static void OnImpressionTrackedEventBg(ImpressionTarget& target, const engine::AdImpression& impression);
    void ApplyConsent(bool consent);

    bool completedReturned = false;
    std::shared_ptr<ImpressionTarget> impressionTarget = std::make_shared<ImpressionTarget>();
    engine::Subscription readySubscription;
    engine::Subscription impressionSubscription;
    engine::CancellationTokenSource lifetime;
};

} // namespace framework
