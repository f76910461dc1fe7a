/*
 * Chooses which ad bindings go into the container: a registered alternative with a usable
 * operation, or else the mediation ones. The registry belongs to the current engine, so a
 * registration must come before InstallBindings runs on that same engine.
 */
#include "framework/ads/AdServiceInstaller.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/ads/MediationHandlerInstaller.h"

namespace framework {

namespace {

struct InstallerTypes : engine::EngineSubsystem {
    std::map<std::string, AdServiceInstaller::InstallOperation> types;
};

} // namespace

// Registering a name again replaces its earlier operation.
void AdServiceInstaller::RegisterInstallerType(const std::string& name, InstallOperation install) {
    engine::Engine::Current().Get<InstallerTypes>().types[name] = std::move(install);
}

void AdServiceInstaller::UnregisterInstallerType(const std::string& name) {
    engine::Engine::Current().Get<InstallerTypes>().types.erase(name);
}

void AdServiceInstaller::InstallBindings() {
    auto& types = engine::Engine::Current().Get<InstallerTypes>().types;
    auto found = types.find(AlternativeInstallerName);
    if (found != types.end()) {
        engine::Log::Debug(std::string(AlternativeInstallerName) + " found. Installing dependencies...");
        // A name registered with an empty operation is logged and falls through to the mediation
        // bindings.
        if (found->second) {
            found->second(Container());
            return;
        }
        engine::Log::Debug(std::string("Could not locate Install method of ") + AlternativeInstallerName +
                           ".");
    }
    MediationHandlerInstaller::Install(Container());
}

} // namespace framework
