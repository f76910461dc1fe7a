#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Binds the ad units, the three wrappers (the pre-bid ones when the shipped pre-bid keys ask for them),
// and the ad service, each as one instance.
class MediationHandlerInstaller : public engine::Installer<MediationHandlerInstaller> {
public:
    void InstallBindings() override;
};

} // namespace framework
