#pragma once

#include "engine/di/Installer.h"

namespace framework {

// Declares the popup close signal (unless it is declared already, as the boot installer does) and binds
// the popup factory.
class ZuvoPopupInstaller : public engine::Installer<ZuvoPopupInstaller> {
public:
    void InstallBindings() override;

    // A signal bus when the container has none, and the popup close signal on it unless declared.
    static void DeclareCloseSignal(engine::DiContainer& container);
};

} // namespace framework
