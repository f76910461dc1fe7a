/*
 * Runs the consent question as an asynchronous start-up step. Init either calls back at once or
 * goes through ShowConsentDialog, which opens the popup and keeps a subscription to the bus's
 * close signals in consentWaits. When a PopupGDPR closes, the handler takes its own entry out of
 * the map, records the answer and runs the callback. The static helpers are not consulted by Init;
 * its caller makes the choice and passes it in.
 */
#include "framework/consent/ZuvoGDPRService.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Preferences.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/ILocaleService.h"
#include "framework/consent/PopupGDPR.h"
#include "framework/popups/ZuvoPopupHandler.h"
#include "framework/popups/ZuvoPopupOnCloseSignal.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

const std::string ZuvoGDPRService::SHOULD_ASK_FOR_CONSENT = "ShouldAskForConsent";
// Matched exactly and in upper case, so "de" would not be found. Both "UK" and "GB" are listed, so
// either code matches.
const std::vector<std::string> ZuvoGDPRService::GDPR_COUNTRIES = {
    "AT", "BE", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GR", "HR", "HU",
    "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "UK", "GB"};

ZuvoGDPRService::ZuvoGDPRService(engine::SignalBus& signalBus, ZuvoPopupHandler& popupHandler)
    : _signalBus(signalBus), _popupHandler(popupHandler) {}

bool ZuvoGDPRService::ShouldShowConsent(bool adsWantConsent, AppTrackingResult storedTracking) {
    return adsWantConsent && storedTracking == AppTrackingResult::NotDetermined;
}

// NotDetermined counts as consent here just as Authorized does.
bool ZuvoGDPRService::ConsentForAds(AppTrackingResult storedTracking) {
    return storedTracking != AppTrackingResult::Denied && storedTracking != AppTrackingResult::Restricted;
}

void ZuvoGDPRService::Init(std::function<void()> onConsentCallback, bool shouldShowConsent) {
    if (shouldShowConsent) {
        ZuvoLog::Log(TAG, "User is applicable for GDPR. Need to get consent. Showing Consent Popup.");
        ShowConsentDialog(std::move(onConsentCallback));
        return;
    }
    ZuvoLog::Log(TAG, "User is not Applicable for GDPR.");
    if (onConsentCallback) onConsentCallback();
}

void ZuvoGDPRService::ShowConsentDialog(std::function<void()> onConsentResultCallback) {
    _popupHandler.Show<PopupGDPR>(0.0f);
    // Keys this wait, so that its handler can remove its own entry and leave the others alone.
    const int wait = nextWait++;
    consentWaits[wait] = _signalBus.GetStream<ZuvoPopupOnCloseSignal>()
                             .Where([](const ZuvoPopupOnCloseSignal& signal) {
                                 const ZuvoPopup* popup = signal.GetZuvoPopup();
                                 // The null check comes first because typeid on a dereferenced
                                 // null pointer throws. The comparison is for the exact type: a
                                 // class derived from PopupGDPR would not end the wait.
                                 return popup && typeid(*popup) == typeid(PopupGDPR);
                             })
                             .Subscribe([this, wait, callback = std::move(onConsentResultCallback)](
                                            const ZuvoPopupOnCloseSignal&) {
                                 // Kept until the callback has run: ending the wait must not end this handler
                                 // early.
                                 auto ended = consentWaits.extract(wait);
                                 // An empty node means this wait has already ended, so the
                                 // callback runs at most once per wait.
                                 if (ended.empty()) return;
                                 // Recorded before the callback, so that start-up code reading the
                                 // preference there already sees the question as answered.
                                 SetShouldAskForConsent(false);
                                 if (callback) callback();
                             });
}

bool ZuvoGDPRService::ShouldAskForConsent() {
    // Without a stored value the default of 1 means ask; a stored value other than 1 reads as
    // false.
    return engine::Preferences::GetInt(SHOULD_ASK_FOR_CONSENT, 1) == 1;
}

void ZuvoGDPRService::SetShouldAskForConsent(bool value) {
    engine::Preferences::SetInt(SHOULD_ASK_FOR_CONSENT, value ? 1 : 0);
}

bool ZuvoGDPRService::IsGdprApplicable() const {
    return std::find(GDPR_COUNTRIES.begin(), GDPR_COUNTRIES.end(), userCountry) != GDPR_COUNTRIES.end();
}

std::string ZuvoGDPRService::GetUserCountry() {
    return engine::AnalyticsSdk::Locale().GetRegionCode();
}

} // namespace framework
