#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Binds ZuvoRemoteConfig, made new, as the container's one instance.
class RemoteConfigInstaller : public engine::Installer<RemoteConfigInstaller> {
public:
    void InstallBindings() override;
};

} // namespace framework
