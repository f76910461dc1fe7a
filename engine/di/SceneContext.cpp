/*
 * Builds one scene's container and takes it through install, injection and initialisation. Awake
 * calls Run when autoRun is set, but Run may also come after Start, so each records its own flag
 * and the later one triggers InitializeOnce. A Run that throws leaves resolved false, so Start
 * then initialises nothing.
 */
#include "engine/di/SceneContext.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/di/SceneLoader.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneContext::SceneContext() : SceneContext(true) {}

SceneContext::SceneContext(bool autoRunValue) : autoRun(autoRunValue) {
    // The order is read when the component is attached, which is after construction; setting it here keeps
    // it in place even if a test cleared the table.
    ExecutionOrder::Set(typeid(SceneContext), executionOrder);
}

SceneContext::~SceneContext() = default;

void SceneContext::AddInstaller(InstallerComponent& installer) {
    installers.emplace_back(&installer);
}

std::vector<InstallerComponent*> SceneContext::Installers() const {
    std::vector<InstallerComponent*> out;
    for (auto& installer : installers)
        if (InstallerComponent* alive = installer.Get()) out.push_back(alive);
    return out;
}

void SceneContext::SetInstallers(const std::vector<InstallerComponent*>& list) {
    installers.clear();
    for (InstallerComponent* installer : list)
        if (installer) installers.emplace_back(installer);
}

void SceneContext::AddInstallStep(std::function<void(DiContainer&)> step) {
    if (step) installSteps.push_back(std::move(step));
}

DiContainer& SceneContext::Container() const {
    if (!container) throw std::logic_error("SceneContext::Container used before Run");
    return *container;
}

void SceneContext::Run() {
    if (hasRun) {
        Log::Warning("SceneContext on '" + GetGameObject().Name() + "' has already run", this);
        return;
    }
    // Set before any work, so a Run that throws partway, or a hook that calls Run again, cannot
    // build a second container.
    hasRun = true;
    Scene* scene = GetGameObject().GetScene();
    SceneLoader::Request request = SceneLoader::TakeRequest(scene);
    container = DiContainer::Create(request.parent);
    DiContainer& c = *container;
    c.BindInstance<SceneContext>(*this);
    c.Bind<SceneLoader>().AsSingle();

    PreInstall.Invoke();
    if (request.extraBindings) request.extraBindings(c);
    // Loops over a copy because a step may call AddInstallStep and reallocate the vector; steps
    // added that way do not run.
    for (auto& step : std::vector(installSteps))
        step(c);
    // The list is read only now, so installers added by PreInstall hooks or install steps still
    // run, while those added by another installer do not.
    for (InstallerComponent* installer : Installers())
        installer->InstallInto(c);
    PostInstall.Invoke();

    PreResolve.Invoke();
    if (scene)
        for (GameObject* root : scene->GetRootGameObjects())
            c.InjectGameObject(*root);
    c.ResolveNonLazy();
    resolved = true;
    PostResolve.Invoke();

    if (started) InitializeOnce();
}

void SceneContext::InitializeOnce() {
    if (initialized || !container) return;
    // Marked before the call, so a throwing or re-entrant InitializeAll is not started twice.
    initialized = true;
    container->InitializeAll();
}

void SceneContext::Awake() {
    if (!autoRun) return;
    try {
        Run();
    } catch (const InjectionError&) {
        // Already logged by the container; the scene goes on without the rest of its wiring.
    }
}

void SceneContext::Start() {
    started = true;
    if (resolved) InitializeOnce();
}

void SceneContext::OnDestroy() {
    // Releases only this reference: holders of SharedContainer() keep the container alive, while
    // Container() throws from here on.
    container.reset();
}

} // namespace engine
