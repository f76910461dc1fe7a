#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"

namespace framework {

// Marks a framework service installer, so tools can find it and run it without knowing it. A class is
// marked by declaring `using InstallZuvoFrameworkService = InstallZuvoFrameworkServiceAttribute;`.
class InstallZuvoFrameworkServiceAttribute {
public:
    // Runs the installer's public static Install(container), inherited ones included; without one
    // writes "Method of <type> is missing".
    template <class TInstaller>
    static void InvokeInstaller(engine::DiContainer& container) {
        if constexpr (requires { TInstaller::Install(container); }) {
            TInstaller::Install(container);
        } else {
            // The type's own name, without its namespaces.
            std::string name = engine::TypeName<TInstaller>();
            if (auto at = name.rfind("::"); at != std::string::npos) name = name.substr(at + 2);
            engine::Log::Debug("Method of " + name + " is missing");
        }
    }

    template <class TInstaller>
    static constexpr bool IsMarked() {
        return requires {
            typename TInstaller::InstallZuvoFrameworkService;
        };
    }
};

} // namespace framework
