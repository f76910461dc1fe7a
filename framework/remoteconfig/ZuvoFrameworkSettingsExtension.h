#pragma once

namespace framework {

class ZuvoFrameworkSettings;

// The settings snapshot file without the debug lines (refusals are still logged).
class ZuvoFrameworkSettingsExtension {
public:
    static void SaveFrameworkSettings(const ZuvoFrameworkSettings& settings);
    static bool LoadFrameworkSettings(ZuvoFrameworkSettings& settings);
};

} // namespace framework
