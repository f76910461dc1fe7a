/*
 * Binds SignalBus as a single instance in the given container.
 */
#include "engine/di/SignalBusInstaller.h"

#include "engine/di/SignalBus.h"

namespace engine {

void SignalBusInstaller::Install(DiContainer& container) {
    container.Bind<SignalBus>().AsSingle();
}

} // namespace engine
