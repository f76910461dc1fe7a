#include "game/scenes/LevelFlowScenes.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "template/foundation/AppService.h"
#include "template/foundation/DataService.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/SingletonComponent.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/BaseSceneLevelHandler.h"
#include "template/levels/CameraService.h"
#include "template/levels/DynamicLevelSetup.h"
#include "template/levels/GameService.h"
#include "template/levels/LevelService.h"
#include "template/levels/SceneLevelController.h"
#include "template/levels/SceneService.h"
#include "template/levels/ScoreService.h"
#include "template/presentation/panels/LoadingPanel.h"
#include "template/presentation/panels/PanelService.h"

namespace game {

namespace {

using engine::GameObject;

// Plays the fallback level until the mini-games' own scenes are in the build: it says so and waits.
class PlaceholderLevelHandler : public templ::BaseSceneLevelHandler<templ::SceneLevel> {
public:
    void Init(templ::SceneLevel* level) override {
        BaseSceneLevelHandler::Init(level);
        engine::Log::Warning("Placeholder level " + (level ? level->ID() : std::string("(none)")) +
                                 ": no mini-game scene is in this build yet; the level waits.",
                             this);
    }
};

void BuildPermanentScene(engine::Scene&) {
    // The start-up may bring the locator and the save store along already.
    if (!templ::SingletonComponent<templ::Zuvo>::HasInstance())
        GameObject::Create("Zuvo").AddComponent<templ::Zuvo>();
    if (!engine::FindObjectOfType<templ::SaveService>())
        GameObject::Create("SaveService").AddComponent<templ::SaveService>();
    GameObject::Create("DataService").AddComponent<templ::DataService>();
    GameObject::Create("AppService").AddComponent<templ::AppService>();

    GameObject& canvas = GameObject::CreateUI("PanelCanvas");
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    canvas.AddComponent<templ::PanelService>();
    GameObject& loading = GameObject::CreateUI("LoadingPanel", &canvas.GetTransform());
    auto& panel = loading.AddComponent<templ::LoadingPanel>();
    panel.loadingImage =
        &GameObject::CreateUI("LoadingImage", &loading.GetTransform()).AddComponent<engine::Image>();
    panel.coloredLoadingImage =
        &GameObject::CreateUI("ColoredLoadingImage", &loading.GetTransform()).AddComponent<engine::Image>();

    GameObject::Create("SceneService").AddComponent<templ::SceneService>();
}

engine::VirtualCamera& StateCamera(GameObject& parent, const char* name, int priority,
                                   const glm::vec3& position) {
    GameObject& go = GameObject::Create(name, &parent.GetTransform());
    go.GetTransform().SetPosition(position);
    auto& cam = go.AddComponent<engine::VirtualCamera>();
    cam.SetPriority(priority);
    return cam;
}

void BuildGameScene(engine::Scene&) {
    GameObject::Create("GameService").AddComponent<templ::GameService>();
    GameObject::Create("ScoreService").AddComponent<templ::ScoreService>();

    GameObject& mainCamera = GameObject::Create("Main Camera");
    mainCamera.SetTag("MainCamera");
    mainCamera.AddComponent<engine::Camera>();
    mainCamera.AddComponent<engine::CameraBrain>();
    GameObject& uiCamera = GameObject::Create("UI Camera");
    uiCamera.SetTag("UICamera");
    uiCamera.AddComponent<engine::Camera>().SetRenderType(engine::CameraRenderType::Overlay);

    GameObject& cameras = GameObject::Create("CameraService");
    auto& cameraService = cameras.AddComponent<templ::CameraService>();
    cameraService.gameReadyVirtualCamera = &StateCamera(cameras, "CM Ready", 10, {0.0f, 10.0f, -10.0f});
    cameraService.gamePlayingVirtualCamera = &StateCamera(cameras, "CM Playing", 10, {0.0f, 8.0f, -8.0f});
    cameraService.gameWonVirtualCamera = &StateCamera(cameras, "CM Won", 30, {0.0f, 6.0f, -9.0f});
    cameraService.gameFailedVirtualCamera = &StateCamera(cameras, "CM Failed", 30, {0.0f, 12.0f, -12.0f});

    GameObject& levels = GameObject::Create("LevelService");
    levels.AddComponent<templ::LevelService>().dynamicLevelSetup =
        engine::Resources::Load<templ::DynamicLevelSetup>("Levels/DynamicLevelSetup");
    GameObject::Create("SceneLevelController", &levels.GetTransform())
        .AddComponent<templ::SceneLevelController>();
}

void BuildPlaceholderLevel(engine::Scene&) {
    GameObject::Create("PlaceholderLevelHandler").AddComponent<PlaceholderLevelHandler>();
}

} // namespace

std::string ScenePath(const std::string& name) {
    return "Assets/Scenes/" + name + ".scene";
}

const std::vector<LevelFlowScene>& LevelFlowScenes() {
    static const std::vector<LevelFlowScene> scenes = {
        {PermanentSceneName, &BuildPermanentScene},
        {GameSceneName, &BuildGameScene},
        {PlaceholderLevelSceneName, &BuildPlaceholderLevel},
    };
    return scenes;
}

} // namespace game
