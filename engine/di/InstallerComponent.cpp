/*
 * Gives an installer component its container before running its bindings; until then Container()
 * throws std::logic_error instead of dereferencing null.
 */
#include "engine/di/InstallerComponent.h"

#include <stdexcept>

namespace engine {

void InstallerComponent::InstallInto(DiContainer& target) {
    container = &target;
    InstallBindings();
}

DiContainer& InstallerComponent::Container() const {
    if (!container)
        throw std::logic_error("InstallerComponent::Container used before the installer was installed");
    return *container;
}

} // namespace engine
