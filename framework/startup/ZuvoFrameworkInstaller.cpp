#include "framework/startup/ZuvoFrameworkInstaller.h"

#include "framework/ads/AdServiceInstaller.h"
#include "framework/analytics/AnalyticsInstaller.h"
#include "framework/remoteconfig/RemoteConfigInstaller.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void ZuvoFrameworkInstaller::Install(engine::DiContainer& container) {
    // The copy is what remote configuration overwrites; the resource itself keeps the shipped values.
    if (!container.HasBinding<ZuvoFrameworkSettings>())
        container.Bind<ZuvoFrameworkSettings>()
            .FromResourceCopy(ZuvoFrameworkSettings::ResourceName)
            .AsSingle();
    AdServiceInstaller::Install(container);
    AnalyticsInstaller::Install(container);
    RemoteConfigInstaller::Install(container);
}

} // namespace framework
