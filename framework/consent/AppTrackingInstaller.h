#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Binds AppTrackingService, made new, as one instance.
class InstallZuvoFrameworkServiceAttribute;

class AppTrackingInstaller : public engine::Installer<AppTrackingInstaller> {
public:
    using InstallZuvoFrameworkService = InstallZuvoFrameworkServiceAttribute;
    void InstallBindings() override;
};

} // namespace framework
