/*
 * Registers the app-tracking permission step with the container, so that other classes can have it
 * injected.
 */
#include "framework/consent/AppTrackingInstaller.h"

#include "framework/consent/AppTrackingService.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void AppTrackingInstaller::InstallBindings() {
    Container().Bind<AppTrackingService>().AsSingle();
}

} // namespace framework
