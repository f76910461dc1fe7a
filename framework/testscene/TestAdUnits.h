#pragma once

#include <string>

#include "engine/core/NamedObject.h"
#include "framework/settings/ZuvoFrameworkSettingsRecords.h"

namespace framework {

// One ad network's test units, shown as one row of the ads test page.
class TestAdUnits : public engine::NamedObject {
public:
    TestAdUnits(std::string networkName, AdUnitDetails adUnit)
        : NamedObject(networkName), networkName(std::move(networkName)), adUnit(std::move(adUnit)) {}

    const AdUnitDetails& GetAdUnits() const { return adUnit; }

    std::string networkName;
    AdUnitDetails adUnit;
};

} // namespace framework
