#pragma once

#include "engine/di/InstallerComponent.h"

namespace framework {

// Sits beside a ZuvoFrameworkInjector: once the injector's context has resolved, makes a handler from
// the bound factory, so a scene opened on its own starts the framework.
class ZuvoFrameworkInjectorInstaller : public engine::InstallerComponent {
public:
    void InstallBindings() override;
};

} // namespace framework
