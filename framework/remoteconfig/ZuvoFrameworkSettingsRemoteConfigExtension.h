#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/settings/ZuvoFrameworkSettingsRecords.h"

namespace engine {
class IRemoteConfigService;
}

namespace framework {

class ZuvoFrameworkSettings;

// What remote configuration does to the settings: their remote-configured fields as the service's
// defaults, the overwrite from the service's values, and the snapshot file with its debug lines.
class ZuvoFrameworkSettingsRemoteConfigExtension {
public:
    // One entry per remote-configured field, keyed by its remote key: the field's JSON text for a JSON
    // field, its plain value (bool, number, text) otherwise.
    static nlohmann::json GetConfigValues(const ZuvoFrameworkSettings& settings);
    // The same entries in text form, in declaration order ("True"/"False" for booleans).
    static std::vector<ConfigDetails> GetDefaultConfigDetails(const ZuvoFrameworkSettings& settings);

    // Overwrites every remote-configured field, in declaration order, from the values the service reports
    // now. A key the service does not know, or a value that does not convert to the field's type, leaves
    // that field as it was and is logged; the other fields are still written.
    static void SetConfigValues(ZuvoFrameworkSettings& settings);
    static void SetConfigValues(ZuvoFrameworkSettings& settings, const engine::IRemoteConfigService& service);

    // The snapshot file (SettingsSnapshot), with the lines "WRITE STARTED", "WRITE JSON: " + the text and
    // "WRITE FINISHED", and "READ STARTED", "READ JSON : " + the text and "READ FINISHED".
    static void SaveFrameworkSettings(const ZuvoFrameworkSettings& settings);
    // False when there is no snapshot, or it is refused.
    static bool LoadFrameworkSettings(ZuvoFrameworkSettings& settings);
};

} // namespace framework
