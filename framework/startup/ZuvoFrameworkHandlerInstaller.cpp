/*
 * Fills the boot scene's container; the handler's settings are bound before the framework's
 * services are installed, and the factory builds each handler from the template prefab in those
 * same settings.
 */
#include "framework/startup/ZuvoFrameworkHandlerInstaller.h"

#include "framework/popups/ZuvoPopupInstaller.h"
#include "framework/startup/ZuvoFrameworkInstaller.h"

namespace framework {

void ZuvoFrameworkHandlerInstaller::InstallBindings() {
    engine::DiContainer& container = Container();
    ZuvoPopupInstaller::DeclareCloseSignal(container);
    container.Bind<ZuvoFrameworkHandler::Settings>().FromInstance(settings).AsCached();
    ZuvoFrameworkInstaller::Install(container);
    container.BindFactory<ZuvoFrameworkHandler::Factory>().FromComponentInNewPrefab(
        settings.zuvoFrameworkTemplate);
}

} // namespace framework
