/*
 * Gives the scene one usable DI context and runs it at the right moment. Awake starts with
 * ValidateScene, which settles duplicate popup installers and contexts and may remember the
 * surviving context in `context`. Context() then returns that one or searches for one, and Awake
 * either just runs it, when a framework handler already exists, or first merges this object's
 * installers into it. Removal is deferred, so a component removed during Awake can still be found
 * by the code that follows.
 */
#include "framework/startup/ZuvoFrameworkInjector.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/InstallerComponent.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/popups/ZuvoPopupHandlerInstaller.h"
#include "framework/startup/ZuvoFrameworkHandler.h"

namespace framework {

namespace {

// Gives an empty name for an object that lies in no scene, so callers can compare names without a
// null check.
std::string SceneNameOf(const engine::GameObject& object) {
    engine::Scene* scene = object.GetScene();
    return scene ? engine::Scene::NameFromPath(scene->Path()) : std::string();
}

} // namespace

// The order is registered per type and has to be the lowest, because autoRun must be switched off
// before the contexts get their turn.
ZuvoFrameworkInjector::ZuvoFrameworkInjector() {
    engine::ExecutionOrder::Set(typeid(ZuvoFrameworkInjector), executionOrder);
}

void ZuvoFrameworkInjector::Remove(engine::Object& object) {
    // Deferred to the end of the frame, as while the application plays.
    engine::Destroy(object);
}

bool ZuvoFrameworkInjector::InInjectorScene(const engine::SceneContext& candidate) const {
    return SceneNameOf(candidate.GetGameObject()) == SceneNameOf(GetGameObject());
}

void ZuvoFrameworkInjector::SetContextAutoRun(engine::SceneContext& target, bool isActive) {
    target.autoRun = isActive;
}

// A remembered context that has left this scene is dropped and the call answers none; a search
// happens only on a call that starts with nothing remembered.
engine::SceneContext* ZuvoFrameworkInjector::Context() {
    if (engine::SceneContext* remembered = context.Get()) {
        if (InInjectorScene(*remembered)) return remembered;
        context = nullptr;
        return nullptr;
    }
    engine::SceneContext* found = engine::FindObjectOfType<engine::SceneContext>(true);
    if (!found) return nullptr;
    context = found;
    if (InInjectorScene(*found)) {
        // From here on Awake decides when the context runs, so it must not start by itself before
        // its installers are complete.
        SetContextAutoRun(*found, false);
        return found;
    }
    context = nullptr;
    return nullptr;
}

void ZuvoFrameworkInjector::ValidateScene() {
    auto popupInstallers = engine::FindObjectsOfType<ZuvoPopupHandlerInstaller>(true);
    // A single installer stays even if it sits on this object; with two, one here and one
    // elsewhere, the other one is kept.
    if (popupInstallers.size() > 1) {
        engine::Log::Warning("ZuvoPopupHandlerInstaller detected. Disabling injector's installer.");
        for (ZuvoPopupHandlerInstaller* installer : popupInstallers)
            if (&installer->GetGameObject() == &GetGameObject()) Remove(*installer);
    }

    auto contexts = engine::FindObjectsOfType<engine::SceneContext>(true);
    const std::string sceneName = SceneNameOf(GetGameObject());
    if (contexts.size() == 2) {
        engine::Log::Warning("There are more than one SceneContext in active scene (" + sceneName +
                             "). Disabling Injector's context.");
        for (engine::SceneContext* other : contexts) {
            if (&other->GetGameObject() == &GetGameObject()) continue;
            SetContextAutoRun(*other, false);
            // Remembered so that Context() returns this one without a search, which could pick the
            // injector's own context.
            context = other;
        }
        DisableInjectorSceneContext();
    } else if (contexts.size() > 2) {
        engine::Log::Error("There are more than two SceneContext in active scene (" + sceneName +
                           "). Can not fix issues. Destroying injector...");
        Remove(GetGameObject());
    }
}

void ZuvoFrameworkInjector::DisableInjectorSceneContext() {
    if (auto* own = GetGameObject().GetComponent<engine::SceneContext>()) Remove(*own);
}

void ZuvoFrameworkInjector::Awake() {
    ValidateScene();
    if (ZuvoFrameworkHandler::HasInstance()) {
        engine::SceneContext* own = GetGameObject().GetComponent<engine::SceneContext>();
        engine::SceneContext* current = Context();
        if (own && current == own) return;
        if (!current) return;
        if (!current->HasRun()) current->Run();
        return;
    }

    engine::Log::Warning("Scene does not have a ZuvoFramework.");
    engine::Log::Warning("Adding additional installers");
    engine::SceneContext* target = Context();
    if (!target) {
        if (!emptySceneContextTemplate) {
            engine::Log::Error("ZuvoFrameworkInjector: no scene context and no empty context template; the "
                               "framework cannot be brought up in this scene.");
            return;
        }
        target = emptySceneContextTemplate.InstantiateAs<engine::SceneContext>();
        if (!target) {
            engine::Log::Error("ZuvoFrameworkInjector: the empty context template holds no scene context.");
            return;
        }
        SetContextAutoRun(*target, false);
        // It belongs to this scene, whatever scene was active when it was made.
        if (engine::Scene* scene = GetGameObject().GetScene())
            engine::SceneManager::MoveGameObjectToScene(target->GetGameObject(), *scene);
        // Context() tests the scene by name, so the move comes first;
        // ZuvoFrameworkInjectorInstaller then gets this same context when it asks for it.
        context = target;
    }
    std::vector<engine::InstallerComponent*> installers =
        GetGameObject().GetComponents<engine::InstallerComponent>();
    // This object's installers come first and duplicates are skipped: A, B here and B, C on the
    // target give A, B, C.
    for (engine::InstallerComponent* installer : target->Installers())
        if (std::find(installers.begin(), installers.end(), installer) == installers.end())
            installers.push_back(installer);
    target->SetInstallers(installers);
    if (!target->HasRun()) target->Run();
}

} // namespace framework
