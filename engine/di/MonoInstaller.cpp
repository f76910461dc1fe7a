/*
 * Stores the target container before InstallBindings runs, since bindings reach it through
 * Container(), which throws while it is null.
 */
#include "engine/di/MonoInstaller.h"

#include <stdexcept>

namespace engine {

void MonoInstaller::InstallInto(DiContainer& target) {
    container = &target;
    InstallBindings();
}

DiContainer& MonoInstaller::Container() const {
    if (!container)
        throw std::logic_error("MonoInstaller::Container used before the installer was installed");
    return *container;
}

} // namespace engine
