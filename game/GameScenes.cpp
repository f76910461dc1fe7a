#include "game/GameScenes.h"

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {
// Stands in for the boot chain until the framework takes over the boot scene.
class BootPlaceholder : public engine::Behaviour {
public:
    void Start() override { engine::Log::Debug("Boot scene started"); }
};
} // namespace

void RegisterScenes() {
    engine::SceneManager::Register("Assets/Scenes/ZuvoMainScene.scene", [](engine::Scene&) {
        auto& boot = engine::GameObject::Create("Boot");
        boot.AddComponent<BootPlaceholder>();
    });
}

} // namespace game
