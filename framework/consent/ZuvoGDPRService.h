#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/di/InjectTraits.h"
#include "framework/consent/AppTrackingResult.h"

namespace engine {
class SignalBus;
}

namespace framework {

class ZuvoPopupHandler;

// The start-up's GDPR step. It decides nothing itself: told to ask, it shows PopupGDPR and waits, with
// no time-out, until that popup closes; then it records that the question was answered and calls the
// start-up back. Main thread only.
class ZuvoGDPRService {
public:
    static constexpr const char* TAG = "ZuvoGDPRService";
    static const std::string SHOULD_ASK_FOR_CONSENT; // "ShouldAskForConsent"
    static const std::vector<std::string> GDPR_COUNTRIES;

    using Inject = engine::InjectCtor<engine::SignalBus&, ZuvoPopupHandler&>;
    ZuvoGDPRService(engine::SignalBus& signalBus, ZuvoPopupHandler& popupHandler);
    ZuvoGDPRService(const ZuvoGDPRService&) = delete;
    ZuvoGDPRService& operator=(const ZuvoGDPRService&) = delete;

    // Whether the start-up asks: the ad SDK wants consent and no tracking answer is stored.
    static bool ShouldShowConsent(bool adsWantConsent, AppTrackingResult storedTracking);
    // What the ad SDK is told once the step is done: consent given, unless the player refused tracking
    // (Denied or Restricted), which a blanket "given" must not override.
    static bool ConsentForAds(AppTrackingResult storedTracking);

    // shouldShowConsent: the popup, and onConsentCallback once it closes; otherwise the callback at once.
    void Init(std::function<void()> onConsentCallback, bool shouldShowConsent);
    // Shows PopupGDPR now and calls back when it closes. The wait ends with that close: a consent popup
    // closed later in the run does not call back again.
    void ShowConsentDialog(std::function<void()> onConsentResultCallback);

    // Preference "ShouldAskForConsent" (1 by default); written, not saved to disk at once.
    static bool ShouldAskForConsent();
    static void SetShouldAskForConsent(bool value);
    // Whether userCountry is one of GDPR_COUNTRIES.
    bool IsGdprApplicable() const;
    // The device's region code.
    static std::string GetUserCountry();

    // Nothing assigns it.
    std::string userCountry;

private:
    engine::SignalBus& _signalBus;
    ZuvoPopupHandler& _popupHandler;
    // One wait per consent dialog shown and not yet closed.
    std::map<int, engine::Subscription> consentWaits;
    int nextWait = 0;
};

} // namespace framework
