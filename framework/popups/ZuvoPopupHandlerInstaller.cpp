/*
 * Sets up the popup layer in the container: the settings, the close signal with the popup factory,
 * and the handler whose constructor takes them.
 */
#include "framework/popups/ZuvoPopupHandlerInstaller.h"

#include "framework/popups/ZuvoPopupInstaller.h"

namespace framework {

void ZuvoPopupHandlerInstaller::InstallBindings() {
    engine::DiContainer& container = Container();
    container.Bind<ZuvoPopupHandler::Settings>().FromInstance(popupHandlerSettings).AsSingle();
    ZuvoPopupInstaller::Install(container);
    container.Bind<ZuvoPopupHandler>().AsCached();
}

} // namespace framework
