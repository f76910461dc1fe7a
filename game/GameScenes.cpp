/*
 * Joins three sources of scenes in one order: the boot scene defined here, the framework's test
 * scene and the level-flow scenes. SceneNames lists them for the --scene option and its help, and
 * RegisterScenes gives their builders to the scene manager. The two functions walk the sources
 * separately, so a new source has to be added to both, or the option would accept other scenes
 * than those registered.
 */
#include "game/GameScenes.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/startup/ZuvoMainScene.h"
#include "framework/testscene/ZuvoTestScene.h"
#include "game/scenes/LevelFlowScenes.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"

namespace game {

namespace {

// Marks the boot scene's first frame in the log.
class BootMarker : public engine::Behaviour {
public:
    void Start() override { engine::Log::Debug("Boot scene started"); }
};

struct SceneEntry {
    // Not owned: the text must outlive the table, as a string constant does.
    const char* name;
    std::function<void(engine::Scene&)> build;
};

// The table is built on the first call and lives until the process ends, so references to it stay
// valid.
const std::vector<SceneEntry>& Scenes() {
    static const std::vector<SceneEntry> scenes = {
        {BootSceneName,
         [](engine::Scene& scene) {
             framework::ZuvoMainScene::Build(scene);
             engine::GameObject::Create("Boot").AddComponent<BootMarker>();
             // The template's locator and save store outlive the boot scene, so a quit (or a pause)
             // writes the save file wherever the start-up stopped.
             auto& zuvo = engine::GameObject::Create("Zuvo");
             zuvo.AddComponent<templ::Zuvo>();
             engine::SceneManager::DontDestroyOnLoad(zuvo);
             auto& saveService = engine::GameObject::Create("SaveService");
             saveService.AddComponent<templ::SaveService>();
             engine::SceneManager::DontDestroyOnLoad(saveService);
         }},
    };
    return scenes;
}

} // namespace

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& scene : Scenes())
        names.emplace_back(scene.name);
    names.emplace_back(framework::ZuvoTestScene::Name);
    for (const auto& scene : LevelFlowScenes())
        names.emplace_back(scene.name);
    return names;
}

void RegisterScenes() {
    // Gives the path Assets/Scenes/ZuvoMainScene.scene for the table's one entry; the level-flow
    // scenes below get theirs from ScenePath.
    for (const auto& scene : Scenes())
        engine::SceneManager::Register(std::string("Assets/Scenes/") + scene.name + ".scene", scene.build);
    framework::ZuvoTestScene::Register();
    for (const auto& scene : LevelFlowScenes())
        engine::SceneManager::Register(ScenePath(scene.name), scene.build);
}

} // namespace game
