/*
 * Registers the consent service with the container, so that those who ask for it share one
 * instance.
 */
#include "framework/consent/GDPRInstaller.h"

#include "engine/di/SignalBus.h"
#include "framework/consent/ZuvoGDPRService.h"
#include "framework/popups/ZuvoPopupHandler.h"

namespace framework {

void GDPRInstaller::InstallBindings() {
    Container().Bind<ZuvoGDPRService>().AsSingle();
}

} // namespace framework
