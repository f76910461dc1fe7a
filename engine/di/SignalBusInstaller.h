#pragma once

#include "engine/di/DiContainer.h"

namespace engine {

// Binds one SignalBus for the container (and the children that have none of their own).
class SignalBusInstaller {
public:
    static void Install(DiContainer& container);
};

} // namespace engine
