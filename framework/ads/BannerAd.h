#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "framework/ads/ExponentialBackoff.h"

namespace framework {

class ZuvoAnalytics;

// One banner ad unit: its visibility and the load, failure and click callbacks of its SDK.
class BannerAd {
public:
    static constexpr const char* TAG = "BannerAd";

    BannerAd(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch);
    virtual ~BannerAd() = default;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    virtual std::string Mediation() const = 0;
    virtual void Show();
    virtual void Hide();
    virtual void Destroy();

    void AutoFetch();

    engine::Event<float> OnAdShown; // the banner's height
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFailed;
    const std::string AdUnit;
    bool IsShowing = false;

protected:
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

    void OnAdFailedCallback(const std::string& error);
    void OnAdLoadedCallback(float height);
    void OnAdClickedCallback();
    void DebugLog(const std::string& message) const;
    // Subscribes to the SDK's banner notices of this unit; the extra steps run after the callbacks.
    void SubscribeToSdk(std::function<void()> afterLoaded, std::function<void()> afterFailed);
    // Whether this object is the plain mediation banner itself, not a class derived from it.
    virtual bool IsPlainMediation() const { return false; }

    ZuvoAnalytics& _zuvoAnalytics;
    std::unique_ptr<ExpBackoff> backoff;
    bool _autoFetch;
    std::vector<engine::Subscription> sdkSubscriptions;
};

} // namespace framework
