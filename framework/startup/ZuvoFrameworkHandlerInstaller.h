#pragma once

#include "engine/di/InstallerComponent.h"
#include "framework/startup/ZuvoFrameworkHandler.h"

namespace framework {

// The boot scene's installer: the signal bus and the popup close signal, the handler's editor data,
// the framework's services and the handler factory.
class ZuvoFrameworkHandlerInstaller : public engine::InstallerComponent {
public:
    ZuvoFrameworkHandler::Settings settings;

    void InstallBindings() override;
};

} // namespace framework
