#pragma once

#include <limits>

#include "engine/core/Object.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

namespace framework {

// Wakes before everything else in a game scene and repairs its DI contexts: with the framework already
// up it runs the scene's own context (switched off from running by itself); in a scene opened on its own
// it gives a context the installers on this object, so the scene brings the framework up itself.
class ZuvoFrameworkInjector : public engine::Behaviour {
public:
    static constexpr int executionOrder = std::numeric_limits<int>::min();

    ZuvoFrameworkInjector();

    void Awake() override;

    // The remembered context, as long as it lies in this injector's scene; otherwise none.
    engine::SceneContext* Context();
    static void SetContextAutoRun(engine::SceneContext& context, bool isActive);
    void ValidateScene();
    void DisableInjectorSceneContext();

    // A scene context without installers, stored with autoRun off.
    engine::Prefab emptySceneContextTemplate;

private:
    bool InInjectorScene(const engine::SceneContext& context) const;
    static void Remove(engine::Object& object);

    engine::Ref<engine::SceneContext> context;
};

} // namespace framework
