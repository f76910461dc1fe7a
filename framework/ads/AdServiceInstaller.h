#pragma once

#include <functional>
#include <string>

#include "engine/di/Installer.h"

namespace framework {

// The ad step of the framework wiring: an alternative ad installer named "TarvikHandlerInstaller" takes
// over when the build registers one with an "Install" operation; otherwise the mediation bindings.
class AdServiceInstaller : public engine::Installer<AdServiceInstaller> {
public:
    static constexpr const char* AlternativeInstallerName = "TarvikHandlerInstaller";
    using InstallOperation = std::function<void(engine::DiContainer&)>;

    void InstallBindings() override;

    // What stands in for finding installer types at run time: a type of that name known to this engine,
    // with its public static "Install" operation (empty when it has none).
    static void RegisterInstallerType(const std::string& name, InstallOperation install = {});
    static void UnregisterInstallerType(const std::string& name);
};

} // namespace framework
