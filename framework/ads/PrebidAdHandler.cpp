/*
 * Starts the pre-bid SDK with location use and logging off, then lets the ad service's consent
 * switch both together. Changes arrive through OnConsentApplied.
 */
#include "framework/ads/PrebidAdHandler.h"

#include "engine/platform/IPrebidAds.h"
#include "engine/platform/Sdk.h"
#include "framework/ads/AdService.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

PrebidAdHandler::PrebidAdHandler(ZuvoFrameworkSettings& settings, AdService* adService)
    : _settings(settings), adService(adService) {}

void PrebidAdHandler::Initialize() {
    engine::IPrebidAds& sdk = engine::Sdk::Prebid();
    sdk.Initialize(_settings.PrebidKeys.AppId.Value());
    // Location and logging are off until the player has agreed.
    sdk.SetUseGeolocation(false);
    sdk.SetRichMediaPolicy(engine::PrebidRichMediaPolicy::Mediation);
    sdk.SetTestMode(false);
    sdk.SetLoggingEnabled(false);
    // Without an ad service no consent arrives, so both stay off.
    if (!adService) return;
    consentSubscription =
        adService->OnConsentApplied.Subscribe([this](bool consent) { SetConsent(consent); });
    // The event does not cover a consent applied before the subscription, so the stored answer is
    // read as well.
    if (std::optional<bool> consent = adService->AppliedConsent()) SetConsent(*consent);
}

void PrebidAdHandler::SetConsent(bool consent) {
    engine::IPrebidAds& sdk = engine::Sdk::Prebid();
    sdk.SetUseGeolocation(consent);
    sdk.SetLoggingEnabled(consent);
}

} // namespace framework
