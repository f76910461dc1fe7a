#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Binds AppTrackingService, made new, as one instance.
class AppTrackingInstaller : public engine::Installer<AppTrackingInstaller> {
public:
    void InstallBindings() override;
};

} // namespace framework
