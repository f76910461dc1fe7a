#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/IInitializable.h"
#include "engine/di/InjectTraits.h"

namespace framework {

class AdService;
class ZuvoFrameworkSettings;

// Starts the pre-bid SDK once, when the container starts. Geolocation and the SDK's own logging wait
// for the player's consent, which the ad service passes on.
class PrebidAdHandler : public engine::IInitializable {
public:
    using Inject = engine::InjectCtor<ZuvoFrameworkSettings&, AdService*>;

    PrebidAdHandler(ZuvoFrameworkSettings& settings, AdService* adService);

    void Initialize() override;
    // Consent given: geolocation and logging on; withdrawn: both off.
    void SetConsent(bool consent);

private:
    ZuvoFrameworkSettings& _settings;
    AdService* adService;
    engine::Subscription consentSubscription;
};

} // namespace framework
