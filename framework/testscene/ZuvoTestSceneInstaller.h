#pragma once

#include "engine/di/InstallerComponent.h"

namespace framework {

// The test scene's installer: the running framework's services when the boot handler exists, otherwise
// services of the test scene's own; then the controller that opens the test menu.
class ZuvoTestSceneInstaller : public engine::InstallerComponent {
public:
    void InstallBindings() override;
};

} // namespace framework
