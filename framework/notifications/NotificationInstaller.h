#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Binds NotificationService, made new, as one instance.
class NotificationInstaller : public engine::Installer<NotificationInstaller> {
public:
    void InstallBindings() override;
};

} // namespace framework
