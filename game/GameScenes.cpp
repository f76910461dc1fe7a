#include "game/GameScenes.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "game/scenes/LevelFlowScenes.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/LevelFramework.h"

namespace game {

namespace {

// Stands in for the boot chain until the framework takes over the boot scene.
class BootPlaceholder : public engine::Behaviour {
public:
    void Start() override {
        engine::Log::Debug("Boot scene started");
        // Hands over to the scene the start-up names, as the boot chain does when it is done.
        auto* settings = templ::LevelFramework::Settings();
        if (settings && engine::SceneManager::IsRegistered(settings->SceneToLoadOnReady))
            engine::SceneManager::LoadSceneAsync(settings->SceneToLoadOnReady,
                                                 engine::LoadSceneMode::Additive);
    }
};

struct SceneEntry {
    const char* name;
    std::function<void(engine::Scene&)> build;
};

const std::vector<SceneEntry>& Scenes() {
    static const std::vector<SceneEntry> scenes = {
        {BootSceneName,
         [](engine::Scene&) {
             engine::GameObject::Create("Boot").AddComponent<BootPlaceholder>();
             // The template's locator and save store, so a quit (or a pause) writes the save file.
             engine::GameObject::Create("Zuvo").AddComponent<templ::Zuvo>();
             engine::GameObject::Create("SaveService").AddComponent<templ::SaveService>();
         }},
    };
    return scenes;
}

} // namespace

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& scene : Scenes())
        names.emplace_back(scene.name);
    for (const auto& scene : LevelFlowScenes())
        names.emplace_back(scene.name);
    return names;
}

void RegisterScenes() {
    for (const auto& scene : Scenes())
        engine::SceneManager::Register(std::string("Assets/Scenes/") + scene.name + ".scene", scene.build);
    for (const auto& scene : LevelFlowScenes())
        engine::SceneManager::Register(ScenePath(scene.name), scene.build);
}

} // namespace game
