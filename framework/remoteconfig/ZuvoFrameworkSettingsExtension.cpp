/*
 * Forwards saving and loading of the settings to SettingsSnapshot with withLog false, so failures
 * are still logged but the debug lines are not.
 */
#include "framework/remoteconfig/ZuvoFrameworkSettingsExtension.h"

#include "framework/remoteconfig/SettingsSnapshot.h"

namespace framework {

void ZuvoFrameworkSettingsExtension::SaveFrameworkSettings(const ZuvoFrameworkSettings& settings) {
    SettingsSnapshot::Save(settings, false);
}

bool ZuvoFrameworkSettingsExtension::LoadFrameworkSettings(ZuvoFrameworkSettings& settings) {
    return SettingsSnapshot::Load(settings, false);
}

} // namespace framework
