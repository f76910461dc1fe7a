#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/di/InjectTraits.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class DiContainer;
class Scene;

// How the container of a scene loaded through SceneLoader relates to the loading scene's container.
enum class SceneContainerRelation {
    None,  // a container of its own
    Child, // asks the loading scene's container for what it does not bind
};

// Loads scenes through the engine's SceneManager and hands the new scene's context extra bindings and a
// parent container. Bound in every scene context's container.
class SceneLoader {
public:
    using Inject = InjectCtor<DiContainer&>;
    using ExtraBindings = std::function<void(DiContainer&)>;

    explicit SceneLoader(DiContainer& container);

    // Unknown scenes log the engine's error and return null; nothing is handed on then. Inside a frame the
    // load waits for the frame's end (null is returned) and the bindings are handed on then.
    Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single,
                     ExtraBindings extraBindings = {},
                     SceneContainerRelation relation = SceneContainerRelation::None);
    AsyncOperationPtr LoadSceneAsync(const std::string& nameOrPath,
                                     LoadSceneMode mode = LoadSceneMode::Single,
                                     ExtraBindings extraBindings = {},
                                     SceneContainerRelation relation = SceneContainerRelation::None);

    // What a load asked for the scene's context; taken once by the first context of that scene that runs.
    // Left over when the scene has no context, it is dropped once the scene has loaded.
    struct Request {
        ExtraBindings extraBindings;
        std::shared_ptr<DiContainer> parent;
    };
    static Request TakeRequest(const Scene* scene);

private:
    void Remember(const std::string& nameOrPath, ExtraBindings extraBindings,
                  SceneContainerRelation relation);

    DiContainer& container;
};

} // namespace engine
