#include "framework/popups/ZuvoPopupInstaller.h"

#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "framework/popups/ZuvoPopup.h"
#include "framework/popups/ZuvoPopupFactory.h"
#include "framework/popups/ZuvoPopupOnCloseSignal.h"

namespace framework {

void ZuvoPopupInstaller::DeclareCloseSignal(engine::DiContainer& container) {
    if (!container.HasBinding<engine::SignalBus>()) engine::SignalBusInstaller::Install(container);
    auto& bus = container.Resolve<engine::SignalBus>();
    if (!bus.IsSignalDeclared<ZuvoPopupOnCloseSignal>()) bus.DeclareSignal<ZuvoPopupOnCloseSignal>();
}

void ZuvoPopupInstaller::InstallBindings() {
    engine::DiContainer& container = Container();
    // The popups need a bus to close on; a scene that brings the popup layer alone gets one here.
    DeclareCloseSignal(container);
    container.BindFactory<ZuvoPopup::Factory>().FromFactory<ZuvoPopupFactory>();
}

} // namespace framework
