/*
 * Gives the level tests a whole small game to run: an engine, settings, test levels and scenes,
 * and a shared list in which handler and framework hooks note what happened. SetUp registers
 * resources and scene builders but opens nothing; Boot opens the permanent scene, and the services
 * then load the game scene and the level scene as frames are run. The builders read the fixture's
 * fields when their scene opens, so a test changes those between SetUp and Boot. Tests that need
 * no scenes can make the locator, the save store and single services by hand.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "support/TempFolder.h"
#include "template/foundation/DataService.h"
#include "template/foundation/ExecutionOrders.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"
#include "template/foundation/ZuvoSettings.h"
#include "template/levels/BaseSceneLevelHandler.h"
#include "template/levels/DynamicLevelSetup.h"
#include "template/levels/GameService.h"
#include "template/levels/LevelExecutionOrders.h"
#include "template/levels/LevelFramework.h"
#include "template/levels/LevelService.h"
#include "template/levels/LevelSet.h"
#include "template/levels/SceneLevel.h"
#include "template/levels/SceneLevelController.h"
#include "template/levels/SceneService.h"
#include "template/presentation/panels/LoadingPanel.h"
#include "template/presentation/panels/PanelService.h"
#include "template/presentation/shop/InGameShopHandler.h"
#include "template/presentation/shop/InGameShopService.h"
#include "template/presentation/tutorials/TextTutorial.h"
#include "template/presentation/tutorials/TutorialService.h"

namespace levels_test {

// What the test handlers and hooks saw, in order.
inline std::vector<std::string>& Calls() {
    // As a local static of an inline function, this list is one object for all source files that
    // include the header. It outlives the engine, so SetUp has to clear it.
    static std::vector<std::string> calls;
    return calls;
}

// The two level types are siblings, so neither converts to the other. That lets a test give a
// handler for the one a level of the other.
class TestLevel : public templ::SceneLevel {
public:
    using SceneLevel::SceneLevel;
};
class OtherLevel : public templ::SceneLevel {
public:
    using SceneLevel::SceneLevel;
};

// A mini-game handler that notes its hooks.
class TestHandler : public templ::BaseSceneLevelHandler<TestLevel> {
public:
    // Holds a null entry for an Init without a fitting level.
    std::vector<TestLevel*> initLevels;
    int started = 0;
    int completed = 0;
    int disabled = 0;

    void Init(TestLevel* level) override {
        // The base class does its own work first, and the note is made afterwards.
        BaseSceneLevelHandler::Init(level);
        initLevels.push_back(level);
        Calls().push_back("Init " + (level ? level->ID() : std::string("none")));
    }

protected:
    void LevelStarted() override {
        BaseSceneLevelHandler::LevelStarted();
        ++started;
        Calls().push_back("LevelStarted");
    }
    void LevelCompleted(bool isFail) override {
        BaseSceneLevelHandler::LevelCompleted(isFail);
        ++completed;
        // The flag means failure, so true is noted as "fail" and false as "win".
        Calls().push_back(std::string("LevelCompleted ") + (isFail ? "fail" : "win"));
    }
    void LevelHandlerDisabled() override { ++disabled; }
};

// One path is used to register the scene, to point the level at it and to ask whether it is open,
// so all of them go through here. Id "A" gives Assets/Scenes/LevelA.scene.
inline std::string LevelScenePath(const std::string& id) {
    return "Assets/Scenes/Level" + id + ".scene";
}
inline const std::string GameScenePath = "Assets/Scenes/Game.scene";
inline const std::string PermanentScenePath = "Assets/Scenes/Permanent.scene";
inline const std::string MetaScenePath = "Assets/Scenes/Meta.scene";

// An engine with the template settings, the framework settings, recording framework hooks, a pool of
// test levels A, B and C (fallback set A, B, C) and the scenes of a small game: a permanent scene with the
// locator, the save store, the scene service and a loading panel; a game scene with the data, game and
// level services and the scene-level controller; one level scene per level with a TestHandler.
class LevelFlowTest : public ::testing::Test {
protected:
    // Also used to start afresh inside a test (TearDown, then SetUp).
    void SetUp() override {
        // A restart inside a test keeps the fixture object, so everything that pointed into the
        // old engine is reset. The switches withLoadingPanel, controllerCount and
        // holdInterstitials keep their values, while the two extra builders are dropped and must
        // be set again.
        Calls().clear();
        levels.clear();
        handler = nullptr;
        extraGameScene = nullptr;
        extraControllers = nullptr;
        loadingPanel = nullptr;
        shop = nullptr;
        heldInterstitials.clear();
        templ::RegisterExecutionOrders();
        templ::RegisterLevelExecutionOrders();
        // Assigning over a live engine would construct the new one before destroying the old one,
        // which is why a restart calls TearDown first.
        engineInstance = std::make_unique<engine::Engine>();
        // The folder belongs to the fixture, so it stays the same one when a test restarts the
        // engine.
        engine::Application::SetPersistentDataPath(dataFolder.path);
        auto settings = std::make_unique<templ::ZuvoSettings>();
        settings->SetInitialScene(GameScenePath);
        settings->SetGameScene(GameScenePath);
        settings->SetMetaScene(MetaScenePath);
        // Kept as a raw pointer for the tests, taken before the move gives the settings to
        // Resources.
        zuvoSettings = settings.get();
        engine::Resources::Register(templ::ZuvoSettings::ResourceName, std::move(settings));
        framework::RegisterFrameworkSettingsResource();
        InstallHooks();
        // Comes before RegisterScenes, which registers one level scene for each entry of `levels`.
        MakeLevels();
        RegisterScenes();
        // Tests look only at what they cause.
        log.Clear();
    }
    // The raw pointers in the fixture must not be used from here until the next SetUp.
    void TearDown() override { engineInstance.reset(); }

    void InstallHooks() {
        auto& hooks = templ::LevelFramework::Current();
        // With an empty status, level 0 with id A is noted as "started 0 A ''".
        hooks.onGameStarted = [](int n, const std::string& id, const std::string& status) {
            Calls().push_back("started " + std::to_string(n) + " " + id + " '" + status + "'");
        };
        hooks.onGamePlayed = [](int n, const std::string& id, bool won, const std::string& status,
                                bool canShowAd) {
            Calls().push_back("played " + std::to_string(n) + " " + id + (won ? " won" : " lost") + " '" +
                              status + "'" + (canShowAd ? " ad" : ""));
        };
        hooks.showInterstitial = [this](const std::string& placement, std::function<void()> onComplete) {
            Calls().push_back("interstitial " + placement);
            // Normally the ad ends at once, inside the call that shows it. When held, its
            // completion waits in heldInterstitials until a test runs it, so the state during an
            // ad can be looked at.
            if (holdInterstitials)
                heldInterstitials.push_back(std::move(onComplete));
            else if (onComplete)
                onComplete();
        };
    }

    // Makes a level owned by Resources and returns a plain pointer to it. The caller still has to
    // put it into the pool, and has to register a scene for it if the level is to be opened.
    TestLevel* AddLevel(const std::string& id, bool canRepeat = false) {
        auto level = std::make_unique<TestLevel>(id, canRepeat);
        level->scene = LevelScenePath(id);
        TestLevel* made = level.get();
        engine::Resources::Register("Level" + id, std::move(level));
        return made;
    }

    void MakeLevels() {
        for (const char* id : {"A", "B", "C"})
            levels.push_back(AddLevel(id));
        auto fallback = std::make_unique<templ::LevelSet>("Fallback");
        // This is the id that the set reports; the constructor argument above names the object.
        fallback->data.id = "fallback";
        for (auto* level : levels)
            fallback->AddLevel(level);
        fallbackSet = fallback.get();
        engine::Resources::Register("FallbackSet", std::move(fallback));
        auto dynamic = std::make_unique<templ::DynamicLevelSetup>("DynamicLevelSetup");
        dynamic->fallbackList = fallbackSet;
        // Pool and fallback hold the same three levels, so a test tells the two sources apart by
        // the set's id.
        for (auto* level : levels)
            dynamic->levelPool.emplace_back(level);
        setup = dynamic.get();
        engine::Resources::Register("DynamicLevelSetup", std::move(dynamic));
    }

    // Overwrites framework settings fields by name.
    static void SetFramework(const nlohmann::json& fields) {
        // A failed ASSERT leaves just this function. The test carries on after the call, with the
        // failure recorded.
        auto* settings = templ::LevelFramework::Settings();
        ASSERT_NE(settings, nullptr);
        std::string error;
        ASSERT_TRUE(settings->FromJson(fields, &error)) << error;
    }

    // The builders capture `this` and run when their scene opens, so values such as `setup` and
    // `controllerCount` are read at that moment and not at registration.
    void RegisterScenes() {
        engine::SceneManager::Register(PermanentScenePath, [this](engine::Scene&) {
            // Made first, so that the locator is there when the services after it are created.
            MakeLocatorAndSaves();
            // Without the panel there is no canvas either, so the tutorial and shop services are
            // left out too and `loadingPanel` and `shop` stay null.
            if (withLoadingPanel) {
                engine::GameObject& root = engine::GameObjectUi::Create("Canvas");
                root.AddComponent<engine::CanvasScaler>();
                root.AddComponent<engine::Canvas>();
                root.AddComponent<engine::GraphicRaycaster>();
                root.AddComponent<templ::PanelService>();
                engine::GameObject& panel =
                    engine::GameObjectUi::Create("LoadingPanel", &root.GetTransform());
                loadingPanel = &panel.AddComponent<templ::LoadingPanel>();
                MakeHintsAndShop(root);
            }
            // Made after the panel, so the panel already exists when this service begins to load
            // the game scene.
            engine::GameObject::Create("SceneService").AddComponent<templ::SceneService>();
        });
        engine::SceneManager::Register(GameScenePath, [this](engine::Scene&) {
            engine::GameObject::Create("DataService").AddComponent<templ::DataService>();
            engine::GameObject::Create("GameService").AddComponent<templ::GameService>();
            engine::GameObject& service = engine::GameObject::Create("LevelService");
            // The service stays inactive until its setup and all controllers are in place. If it
            // started earlier, it would find neither.
            service.SetActive(false);
            service.AddComponent<templ::LevelService>().dynamicLevelSetup = setup;
            // The controllers go on child objects of the service. A count other than one lets a
            // test try a wrong arrangement.
            for (int i = 0; i < controllerCount; ++i)
                engine::GameObject::Create("SceneLevelController", &service.GetTransform())
                    .AddComponent<templ::SceneLevelController>();
            if (extraControllers) extraControllers(service);
            service.SetActive(true);
            if (extraGameScene) extraGameScene();
        });
        for (auto* level : levels)
            RegisterLevelScene(level->ID());
        engine::SceneManager::Register(MetaScenePath,
                                       [](engine::Scene&) { engine::GameObject::Create("Meta"); });
    }

    void RegisterLevelScene(const std::string& id) {
        // The id is captured by value, because the builder runs long after this call has returned.
        engine::SceneManager::Register(LevelScenePath(id), [this, id](engine::Scene&) {
            // Points to the handler of the level scene opened last, and tests wait for it to
            // become non-null. It is not reset when that scene closes.
            handler = &engine::GameObject::Create("Handler" + id).AddComponent<TestHandler>();
        });
    }

    // The locator and the save store on objects of their own, for tests that make services by hand.
    templ::SaveService& MakeLocatorAndSaves() {
        engine::GameObject::Create("Zuvo").AddComponent<templ::Zuvo>();
        return engine::GameObject::Create("SaveService").AddComponent<templ::SaveService>();
    }

    // The tutorial service with a text hint template and the shop service with a bare strip, both on the
    // panel canvas.
    void MakeHintsAndShop(engine::GameObject& canvasRoot) {
        auto& tutorials =
            engine::GameObject::Create("TutorialService").AddComponent<templ::TutorialService>();
        tutorials.handTutorialTemplates.push_back(engine::Prefab::Make<templ::TextTutorial>(
            "TextTutorial", [](engine::GameObject& go) -> templ::TextTutorial& {
                // The object needs its RectTransform before the hint and its children are added.
                engine::GameObjectUi::EnsureRectTransform(go);
                auto& hint = go.AddComponent<templ::TextTutorial>();
                // The box is a child of the hint and the text a child of the box, so moving or
                // hiding the box takes the text with it.
                engine::GameObject& box = engine::GameObjectUi::Create("TextArea", &go.GetTransform());
                hint.textArea = &box.AddComponent<engine::Image>();
                hint.textMesh =
                    &engine::GameObjectUi::Create("Text", &box.GetTransform()).AddComponent<engine::Text>();
                return hint;
            }));
        shop = &engine::GameObject::Create("InGameShopService").AddComponent<templ::InGameShopService>();
        shop->inGameShopHandler = engine::Prefab::Make<templ::InGameShopHandler>(
            "Strip", [](engine::GameObject& go) -> templ::InGameShopHandler& {
                engine::GameObjectUi::EnsureRectTransform(go);
                go.AddComponent<engine::CanvasGroup>();
                return go.AddComponent<templ::InGameShopHandler>();
            });
        // The strip is a UI element, so it is placed under the canvas and not under the shop
        // service's own object, which is outside it.
        shop->defaultParent = canvasRoot.GetComponent<engine::RectTransform>();
    }

    // The game as it starts: the permanent scene, whose scene service loads the game scene, whose level
    // service loads the level.
    void Boot() { engine::SceneManager::LoadScene(PermanentScenePath, engine::LoadSceneMode::Additive); }
    // Boots and runs until the level scene is open and its handler registered.
    void BootToLevel() {
        Boot();
        // The handler is set while the level scene is being built, so this returns before the
        // start delay has run out, with the game not yet started.
        RunUntil([this] { return handler != nullptr; });
    }
    // The condition is tested before each frame, so no frame runs if it already holds. It is
    // evaluated once more for the assertion and should therefore have no side effects. The default
    // of 600 frames is 10 seconds at 60 Hz.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Eng().RunFrames(1);
        ASSERT_TRUE(done()) << "condition not reached in " << maxFrames << " frames";
    }

    template <class T>
    static T& Service() {
        // The service has to exist by now. Where it may still be missing, ask the locator directly
        // and test for null.
        T* found = templ::Zuvo::GetService<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The calls noted so far that begin with the prefix.
    static std::vector<std::string> CallsStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match just at the start, so "started" finds
        // "started 0 A ''" but not "LevelStarted".
        for (const auto& call : Calls())
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }

    engine::Engine& Eng() { return *engineInstance; }

    // Members are destroyed in reverse order, so the folder and the log capture, declared before
    // the engine, outlive it.
    engine::testing::TempFolder dataFolder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engineInstance;
    templ::ZuvoSettings* zuvoSettings = nullptr;
    std::vector<TestLevel*> levels;
    templ::LevelSet* fallbackSet = nullptr;
    templ::DynamicLevelSetup* setup = nullptr;
    TestHandler* handler = nullptr;
    templ::LoadingPanel* loadingPanel = nullptr;
    templ::InGameShopService* shop = nullptr;
    bool withLoadingPanel = true;
    int controllerCount = 1;
    bool holdInterstitials = false;
    // More of the game scene, built after its services (menus, for example).
    std::function<void()> extraGameScene;
    // More level controllers on the level service's object, before it starts.
    std::function<void(engine::GameObject&)> extraControllers;
    // Completions of held ads in the order they were shown; a test calls one to end its ad.
    std::vector<std::function<void()>> heldInterstitials;
};

} // namespace levels_test
