#include "framework/startup/ZuvoFrameworkHandlerInstaller.h"

#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "framework/popups/ZuvoPopup.h"
#include "framework/popups/ZuvoPopupOnCloseSignal.h"
#include "framework/startup/ZuvoFrameworkInstaller.h"

namespace framework {

void ZuvoFrameworkHandlerInstaller::InstallBindings() {
    engine::DiContainer& container = Container();
    if (!container.HasBinding<engine::SignalBus>()) engine::SignalBusInstaller::Install(container);
    auto& bus = container.Resolve<engine::SignalBus>();
    if (!bus.IsSignalDeclared<ZuvoPopupOnCloseSignal>()) bus.DeclareSignal<ZuvoPopupOnCloseSignal>();
    container.Bind<ZuvoFrameworkHandler::Settings>().FromInstance(settings).AsCached();
    ZuvoFrameworkInstaller::Install(container);
    container.BindFactory<ZuvoFrameworkHandler::Factory>().FromComponentInNewPrefab(
        settings.zuvoFrameworkTemplate);
}

} // namespace framework
