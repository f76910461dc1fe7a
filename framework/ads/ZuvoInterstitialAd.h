#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace framework {

class ZuvoAnalytics;

// One interstitial ad unit: loaded state, availability changes and the completion of each show.
class ZuvoInterstitialAd {
public:
    static constexpr const char* TAG = "InterstitialAd";

    ZuvoInterstitialAd(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch, std::string mediation);
    virtual ~ZuvoInterstitialAd() = default;
    ZuvoInterstitialAd(const ZuvoInterstitialAd&) = delete;
    ZuvoInterstitialAd& operator=(const ZuvoInterstitialAd&) = delete;

    virtual std::string Mediation() const { return mediation; }
    virtual void Show(const std::string& placement);
    virtual bool IsLoaded() const { return _isLoaded; }

    void AutoFetch();
    void Destroy();

    engine::Event<> OnComplete; // called in the order added when the shown ad ends, then cleared
    engine::Event<> OnAdClicked;
    engine::Event<bool> OnAvailabilityChanged;
    engine::Event<> OnAdFailed;
    const std::string AdUnit;

protected:
    virtual void Fetch();
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

    void Complete();
    void OnAdLoadedCallback();
    void OnAdClickedCallback();
    void OnAdClosedCallback();
    void OnAdExpiredCallback();
    void OnAdFailedCallback();
    void OnShowCallback(const std::string& shownPlacement);
    void DebugLog(const std::string& message) const;
    // Whether this object is the plain mediation interstitial itself, not a class derived from it.
    virtual bool IsPlainMediation() const { return false; }
    // Called by Complete, before the callbacks: a show that ended needs no time-out any more.
    virtual void OnShowEnded() {}
    void SetIsLoaded(bool value);

    ZuvoAnalytics& _zuvoAnalytics;
    bool autoFetch;
    std::string placement;
    std::vector<engine::Subscription> sdkSubscriptions;

private:
    std::string mediation;
    bool _isLoaded = false;
};

} // namespace framework
