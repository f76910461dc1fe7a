/*
 * Binds nothing itself: it takes the context from the injector on the same object and hangs a
 * callback on its PostResolve, which creates the handler through the container's factory.
 */
#include "framework/startup/ZuvoFrameworkInjectorInstaller.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/startup/ZuvoFrameworkHandler.h"
#include "framework/startup/ZuvoFrameworkInjector.h"

namespace framework {

void ZuvoFrameworkInjectorInstaller::InstallBindings() {
    auto* injector = GetGameObject().GetComponent<ZuvoFrameworkInjector>();
    engine::SceneContext* context = injector ? injector->Context() : nullptr;
    if (!context) {
        engine::Log::Warning(
            "ZuvoFrameworkInjectorInstaller: no scene context to bring the framework up in.");
        return;
    }
    std::shared_ptr<engine::DiContainer> container = context->SharedContainer();
    // The stored callback holds the container weakly, so it does not keep it alive.
    std::weak_ptr<engine::DiContainer> weak = container;
    context->PostResolve.Add(*context, [weak] {
        engine::Log::Warning("Creating a new ZuvoFramework Instance in scene");
        auto resolved = weak.lock();
        // An expired container or an unbound factory ends the callback without a handler.
        if (!resolved || !resolved->HasBinding<ZuvoFrameworkHandler::Factory>()) return;
        resolved->Resolve<ZuvoFrameworkHandler::Factory>().Create();
    });
}

} // namespace framework
