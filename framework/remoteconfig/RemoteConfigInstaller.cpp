/*
 * Has the container hand the same remote configuration to everything that asks for it.
 */
#include "framework/remoteconfig/RemoteConfigInstaller.h"

#include "framework/remoteconfig/ZuvoRemoteConfig.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void RemoteConfigInstaller::InstallBindings() {
    Container().Bind<ZuvoRemoteConfig>().AsSingle();
}

} // namespace framework
