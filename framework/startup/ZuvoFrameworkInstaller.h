#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Binds the framework settings (a copy of the "ZuvoFrameworkSettings" resource, unless the container
// already has settings) and runs the installer of every framework service, in a fixed order.
class ZuvoFrameworkInstaller {
public:
    static void Install(engine::DiContainer& container);
};

} // namespace framework
