#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Declares the popup close signal (unless it is declared already, as the boot installer does) and binds
// the popup factory.
class ZuvoPopupInstaller : public engine::Installer<ZuvoPopupInstaller> {
public:
    void InstallBindings() override;
};

} // namespace framework
