/*
 * Registers the notification service with the container, so that those who ask for it share one
 * instance.
 */
#include "framework/notifications/NotificationInstaller.h"

#include "framework/notifications/NotificationService.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void NotificationInstaller::InstallBindings() {
    Container().Bind<NotificationService>().AsSingle();
}

} // namespace framework
