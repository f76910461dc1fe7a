#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Binds ZuvoGDPRService, made new, as one instance.
class GDPRInstaller : public engine::Installer<GDPRInstaller> {
public:
    void InstallBindings() override;
};

} // namespace framework
