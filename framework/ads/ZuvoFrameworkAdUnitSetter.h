#pragma once

#include "engine/platform/IMediationAds.h"
#include "engine/scene/Behaviour.h"

namespace framework {

// Sits on the mediation SDK manager's object and fills its start configuration from the shipped
// settings: the interstitial unit as the configuration's unit, and each mediated network's values that
// name a public settings field replaced by that field's value.
class ZuvoFrameworkAdUnitSetter : public engine::Behaviour {
public:
    void OnSdkConfiguration(engine::MediationConfiguration& configuration);
};

} // namespace framework
