/*
 * Fills one container in two steps: the settings first, as a single shared instance, then the
 * bindings of the services, so an installer that looks for the settings finds them already bound.
 */
#include "framework/startup/ZuvoFrameworkInstaller.h"

#include "framework/ads/AdServiceInstaller.h"
#include "framework/analytics/AnalyticsInstaller.h"
#include "framework/consent/AppTrackingInstaller.h"
#include "framework/consent/GDPRInstaller.h"
#include "framework/notifications/NotificationInstaller.h"
#include "framework/rating/RatingInstaller.h"
#include "framework/remoteconfig/RemoteConfigInstaller.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void ZuvoFrameworkInstaller::Install(engine::DiContainer& container) {
    // The copy is what remote configuration overwrites; the resource itself keeps the shipped values.
    if (!container.HasBinding<ZuvoFrameworkSettings>())
        container.Bind<ZuvoFrameworkSettings>()
            .FromResourceCopy(ZuvoFrameworkSettings::ResourceName)
            .AsSingle();
    // The services share this container and the calls run top to bottom; a new one belongs below
    // the settings binding if it reads them while installing.
    AdServiceInstaller::Install(container);
    AnalyticsInstaller::Install(container);
    AppTrackingInstaller::Install(container);
    RemoteConfigInstaller::Install(container);
    GDPRInstaller::Install(container);
    NotificationInstaller::Install(container);
    RatingInstaller::Install(container);
}

} // namespace framework
