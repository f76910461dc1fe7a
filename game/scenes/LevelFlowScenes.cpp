/*
 * Builds the level flow's scenes in code: a table pairs each scene name with a function that
 * creates the scene's objects and wires their components together. The permanent scene holds the
 * locator, the save store and the services that outlast a level, the game scene holds the services
 * and cameras of one run, and the test level holds a single handler. Order inside a builder
 * matters, since a component on an active object can wake as it is added, and a waking service
 * registers with the locator and loads its saved fields.
 */
#include "game/scenes/LevelFlowScenes.h"

#include "game/scenes/GameMenus.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/testminigame/TestMiniGameHandler.h"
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
#include "template/presentation/currency/CurrencyService.h"
#include "template/presentation/panels/LoadingPanel.h"
#include "template/presentation/panels/PanelService.h"
#include "template/presentation/shop/InGameShopHandler.h"
#include "template/presentation/shop/InGameShopService.h"
#include "template/presentation/tutorials/TextTutorial.h"
#include "template/presentation/tutorials/TutorialService.h"

namespace game {

namespace {

using engine::GameObject;

// The locator comes first, then the save store, then the other services, because BaseService::Init
// uses the first two in that order. The locator and the save store are created only if absent, so
// a start-up that brought them keeps its own instances.
void BuildPermanentScene(engine::Scene&) {
    // The start-up may bring the locator and the save store along already.
    if (!templ::SingletonComponent<templ::Zuvo>::HasInstance())
        GameObject::Create("Zuvo").AddComponent<templ::Zuvo>();
    // Needed before the services below: BaseService::Load does nothing when it finds no save
    // service, and DataService would then start with its default flags instead of the saved ones.
    if (!engine::FindObjectOfType<templ::SaveService>())
        GameObject::Create("SaveService").AddComponent<templ::SaveService>();
    GameObject::Create("DataService").AddComponent<templ::DataService>();
    GameObject::Create("AppService").AddComponent<templ::AppService>();

    GameObject& canvas = engine::GameObjectUi::Create("PanelCanvas");
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    canvas.AddComponent<templ::PanelService>();
    GameObject& loading = engine::GameObjectUi::Create("LoadingPanel", &canvas.GetTransform());
    // Its own canvas and group: while it shows it holds the touches back, once hidden it lets them through
    // to the menus below it.
    loading.AddComponent<engine::Canvas>();
    loading.AddComponent<engine::GraphicRaycaster>();
    loading.AddComponent<engine::CanvasGroup>();
    auto& panel = loading.AddComponent<templ::LoadingPanel>();
    // Both images are children of the loading panel's object, so they come under its own canvas
    // and group rather than directly under the panel canvas.
    panel.loadingImage =
        &engine::GameObjectUi::Create("LoadingImage", &loading.GetTransform()).AddComponent<engine::Image>();
    panel.coloredLoadingImage = &engine::GameObjectUi::Create("ColoredLoadingImage", &loading.GetTransform())
                                     .AddComponent<engine::Image>();

    // Hints go on the panel canvas; a level's default text hint is a text tutorial.
    auto& tutorials = GameObject::Create("TutorialService").AddComponent<templ::TutorialService>();
    // Only a template is stored here. The builder describes one hint: a root with the group and
    // the tutorial component, a box image under it, and the text under the box.
    tutorials.handTutorialTemplates.push_back(
        engine::Prefab::Make<templ::TextTutorial>("TextTutorial", [](GameObject& go) -> templ::TextTutorial& {
            // Comes first, so the object has a rect transform before UI parts are added and the
            // text box is parented to it.
            engine::GameObjectUi::EnsureRectTransform(go);
            go.AddComponent<engine::CanvasGroup>();
            auto& hint = go.AddComponent<templ::TextTutorial>();
            GameObject& box = engine::GameObjectUi::Create("TextArea", &go.GetTransform());
            hint.textArea = &box.AddComponent<engine::Image>();
            // The text is parented to the box, not to the root, so it moves along with its
            // background.
            hint.textMesh =
                &engine::GameObjectUi::Create("Text", &box.GetTransform()).AddComponent<engine::Text>();
            return hint;
        }));

    GameObject::Create("SceneService").AddComponent<templ::SceneService>();
}

// Creates a virtual camera as a child of parent. The position goes through SetPosition, not
// SetLocalPosition, so it is meant in world space and does not shift with the parent.
engine::VirtualCamera& StateCamera(GameObject& parent, const char* name, int priority,
                                   const glm::vec3& position) {
    GameObject& go = GameObject::Create(name, &parent.GetTransform());
    go.GetTransform().SetPosition(position);
    auto& cam = go.AddComponent<engine::VirtualCamera>();
    cam.SetPriority(priority);
    return cam;
}

// RegisterLevelContent must have run before this, since the level service gets its setup from the
// registry.
void BuildGameScene(engine::Scene&) {
    GameObject::Create("GameService").AddComponent<templ::GameService>();
    GameObject::Create("ScoreService").AddComponent<templ::ScoreService>();
    GameObject::Create("CurrencyService").AddComponent<templ::CurrencyService>().levelCompleteCurrency = 50;
    BuildGameMenus();

    // The shop has a canvas of its own, apart from the menus, and the service below receives it as
    // the default parent.
    GameObject& shopCanvas = engine::GameObjectUi::Create("ShopCanvas");
    shopCanvas.AddComponent<engine::CanvasScaler>();
    shopCanvas.AddComponent<engine::Canvas>();
    shopCanvas.AddComponent<engine::GraphicRaycaster>();
    auto& shop = GameObject::Create("InGameShopService").AddComponent<templ::InGameShopService>();
    // The strip's buttons come with the first level that shows a shop; until then it is a bare strip.
    shop.inGameShopHandler = engine::Prefab::Make<templ::InGameShopHandler>(
        "InGameShop", [](GameObject& go) -> templ::InGameShopHandler& {
            engine::GameObjectUi::EnsureRectTransform(go);
            go.AddComponent<engine::CanvasGroup>();
            return go.AddComponent<templ::InGameShopHandler>();
        });
    shop.defaultParent = shopCanvas.GetComponent<engine::RectTransform>();

    GameObject& mainCamera = GameObject::Create("Main Camera");
    mainCamera.SetTag("MainCamera");
    mainCamera.AddComponent<engine::Camera>();
    // The brain belongs on the main camera, which the virtual cameras below steer; the UI camera
    // has no brain and is not moved by them.
    mainCamera.AddComponent<engine::CameraBrain>();
    GameObject& uiCamera = GameObject::Create("UI Camera");
    uiCamera.SetTag("UICamera");
    uiCamera.AddComponent<engine::Camera>().SetRenderType(engine::CameraRenderType::Overlay);

    GameObject& cameras = GameObject::Create("CameraService");
    auto& cameraService = cameras.AddComponent<templ::CameraService>();
    // Ready and playing share priority 10 while won and failed have 30, so a result camera ranks
    // above both of the others. Ready and playing cannot be told apart by these starting
    // priorities alone.
    cameraService.gameReadyVirtualCamera = &StateCamera(cameras, "CM Ready", 10, {0.0f, 10.0f, -10.0f});
    cameraService.gamePlayingVirtualCamera = &StateCamera(cameras, "CM Playing", 10, {0.0f, 8.0f, -8.0f});
    cameraService.gameWonVirtualCamera = &StateCamera(cameras, "CM Won", 30, {0.0f, 6.0f, -9.0f});
    cameraService.gameFailedVirtualCamera = &StateCamera(cameras, "CM Failed", 30, {0.0f, 12.0f, -12.0f});

    GameObject& levels = GameObject::Create("LevelService");
    // Loaded by the key under which RegisterLevelContent stored it; the two strings must stay the
    // same.
    levels.AddComponent<templ::LevelService>().dynamicLevelSetup =
        engine::Resources::Load<templ::DynamicLevelSetup>("Levels/DynamicLevelSetup");
    // Placed under the level service's object, so it is destroyed together with it.
    GameObject::Create("SceneLevelController", &levels.GetTransform())
        .AddComponent<templ::SceneLevelController>();
}

// The test mini-game: the shop's chosen prop stands on a spot in front of the state cameras.
void BuildTestMiniGameLevel(engine::Scene&) {
    // The spot is given no position of its own. The handler uses its transform as the parent of
    // each prop it places, so moving the spot moves the prop.
    GameObject& spot = GameObject::Create("DefaultObject");
    GameObject& go = GameObject::Create("TestMiniGame");
    // Wired before it wakes, so its registration sees a whole handler.
    go.SetActive(false);
    go.AddComponent<testminigame::TestMiniGameHandler>().defaultObject = &spot;
    go.SetActive(true);
}

} // namespace

// Plain joining of text: "GameScene" gives "Assets/Scenes/GameScene.scene". Pass the bare name,
// because a full path would be wrapped a second time, and nothing here checks that the scene
// exists.
std::string ScenePath(const std::string& name) {
    return "Assets/Scenes/" + name + ".scene";
}

// This table also decides which mini-games can be played: RegisterLevelContent drops a level whose
// scene name is not listed. Adding an entry named "FindClues", for example, brings the level
// "findclues" into the pool and the fallback set.
const std::vector<LevelFlowScene>& LevelFlowScenes() {
    static const std::vector<LevelFlowScene> scenes = {
        {PermanentSceneName, &BuildPermanentScene},
        {GameSceneName, &BuildGameScene},
        {TestMiniGameSceneName, &BuildTestMiniGameLevel},
    };
    return scenes;
}

} // namespace game
