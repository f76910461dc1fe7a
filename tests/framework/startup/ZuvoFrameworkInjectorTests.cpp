/*
 * Checks how the injector makes a game scene usable both when it is opened directly and when it is
 * entered from the boot scene. With no framework present it creates a context and a handler; with
 * one context too many it removes its own; with more than two it gives up and destroys itself.
 * Removals show only after a further frame, so the tests run one before they look for what is
 * gone. The last tests cover the installers that fill a container with the framework's services.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/Prefab.h"
#include "framework/consent/AppTrackingInstaller.h"
#include "framework/popups/ZuvoPopupHandlerInstaller.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/InstallZuvoFrameworkServiceAttribute.h"
#include "framework/startup/StartupTest.h"
#include "framework/startup/ZuvoFrameworkHandler.h"
#include "framework/startup/ZuvoFrameworkHandlerInstaller.h"
#include "framework/startup/ZuvoFrameworkInjector.h"
#include "framework/startup/ZuvoFrameworkInjectorInstaller.h"
#include "framework/startup/ZuvoFrameworkInstaller.h"

using namespace framework;
using framework::testing::StartupRun;

namespace {

// Source for the context that the injector creates when its scene has none.
engine::Prefab EmptyContextTemplate() {
    return engine::Prefab::Make<engine::SceneContext>("SceneContext",
                                                      [](engine::GameObject& go) -> engine::SceneContext& {
                                                          return go.AddComponent<engine::SceneContext>(false);
                                                      });
}

engine::Prefab HandlerTemplate() {
    return engine::Prefab::Make<ZuvoFrameworkHandler>("ZuvoFramework",
                                                      [](engine::GameObject& go) -> ZuvoFrameworkHandler& {
                                                          return go.AddComponent<ZuvoFrameworkHandler>();
                                                      });
}

// The injector's object as a game scene holds it: the injector, the boot installer, the injector
// installer and (when asked) a popup installer.
ZuvoFrameworkInjector& AddInjector(bool withPopupInstaller) {
    auto& go = engine::GameObject::Create("Injector");
    auto& injector = go.AddComponent<ZuvoFrameworkInjector>();
    injector.emptySceneContextTemplate = EmptyContextTemplate();
    // Without this template the installer would have nothing to create the framework handler from.
    go.AddComponent<ZuvoFrameworkHandlerInstaller>().settings.zuvoFrameworkTemplate = HandlerTemplate();
    go.AddComponent<ZuvoFrameworkInjectorInstaller>();
    if (withPopupInstaller) go.AddComponent<ZuvoPopupHandlerInstaller>();
    return injector;
}

// The scene holds an injector but neither a context nor a handler, so the whole chain has to run
// within LoadScene: the checks follow directly, without a frame in between.
TEST(ZuvoFrameworkInjectorTest, SceneOpenedOnItsOwnBringsUpTheFramework) {
    framework::testing::KeepLogLevel keepLogLevel;
    engine::Engine engine;
    engine::LogCapture log;
    RegisterFrameworkSettingsResource();
    engine::SceneManager::Register("Assets/Scenes/Game.scene", [](engine::Scene&) { AddInjector(true); });
    engine::SceneManager::LoadScene("Game");
    for (const char* line : {"Scene does not have a ZuvoFramework.", "Adding additional installers",
                             "Creating a new ZuvoFramework Instance in scene"})
        EXPECT_EQ(log.Count(line), 1) << line;
    ASSERT_TRUE(ZuvoFrameworkHandler::HasInstance());
    ZuvoFrameworkHandler* handler = ZuvoFrameworkHandler::Instance();
    EXPECT_NE(handler->AdsService(), nullptr) << "injected from the new context";
    auto contexts = engine::FindObjectsOfType<engine::SceneContext>(true);
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_TRUE(contexts[0]->HasResolved());
    // The three are those on the injector's object: the handler installer, the injector installer
    // and the popup installer.
    EXPECT_EQ(contexts[0]->Installers().size(), 3u);
    // A second handler would announce itself while the scene runs, so a second of game time passes
    // before the log is checked for it.
    engine.RunFor(1.0);
    EXPECT_EQ(log.Count("Another instance of"), 0);
}

TEST(ZuvoFrameworkInjectorTest, GameSceneEnteredFromTheBootSceneSwitchesItsContextsOff) {
    StartupRun run;
    // Filled in by the scene builder, which runs only when the boot chain loads the game scene. It
    // stays null if that never happens, hence the assertion further down.
    ZuvoFrameworkInjector* injector = nullptr;
    run.gameSceneBuilder = [&](engine::Scene&) {
        auto& go = engine::GameObject::Create("Injector");
        go.AddComponent<engine::SceneContext>();
        injector = &go.AddComponent<ZuvoFrameworkInjector>();
    };
    run.Boot();
    // Taken straight after the boot, before the game scene adds its own context, so this is the
    // boot scene's one.
    engine::SceneContext* bootContext = engine::FindObjectOfType<engine::SceneContext>(true);
    run.engine.RunFor(1.9); // the game scene is loaded, the boot scene still there
    ASSERT_NE(injector, nullptr);
    EXPECT_EQ(run.log.Count("There are more than one SceneContext in active scene (MainScene). Disabling "
                            "Injector's context."),
              1);
    // The boot scene's context is kept but no longer runs by itself, while the injector's own
    // context is removed altogether.
    EXPECT_FALSE(bootContext->autoRun);
    run.engine.RunFrames(1);
    EXPECT_EQ(injector->GetGameObject().GetComponent<engine::SceneContext>(), nullptr) << "removed";
    EXPECT_EQ(injector->Context(), nullptr) << "a context of another scene is forgotten";
    // Lets the rest of the boot sequence play out, to prove that switching the contexts off did
    // not stop it.
    run.engine.RunFor(3.0);
    EXPECT_EQ(run.Find("Complete sceneload") != nullptr, true) << "the boot chain is not disturbed";
}

// Two popup installers are in the scene and the one on the injector's object has to yield. The
// surviving object's name proves which of them was removed, as the count alone would fit either.
TEST(ZuvoFrameworkInjectorTest, ASecondPopupInstallerRemovesTheInjectorsOwn) {
    framework::testing::KeepLogLevel keepLogLevel;
    engine::Engine engine;
    engine::LogCapture log;
    RegisterFrameworkSettingsResource();
    engine::SceneManager::Register("Assets/Scenes/Game.scene", [](engine::Scene&) {
        engine::GameObject::Create("Popups").AddComponent<ZuvoPopupHandlerInstaller>();
        AddInjector(true);
    });
    engine::SceneManager::LoadScene("Game");
    EXPECT_EQ(log.Count("ZuvoPopupHandlerInstaller detected. Disabling injector's installer."), 1);
    engine.RunFrames(1);
    auto installers = engine::FindObjectsOfType<ZuvoPopupHandlerInstaller>(true);
    ASSERT_EQ(installers.size(), 1u);
    EXPECT_EQ(installers[0]->GetGameObject().Name(), "Popups");
}

// A and B plus the injector's own make three contexts. With two, the injector can drop its own and
// leave one; with three, that would still leave two, so it logs the problem and removes itself.
TEST(ZuvoFrameworkInjectorTest, MoreThanTwoContextsCannotBeFixed) {
    engine::Engine engine;
    engine::LogCapture log;
    engine::SceneManager::Register("Assets/Scenes/Game.scene", [](engine::Scene&) {
        engine::GameObject::Create("A").AddComponent<engine::SceneContext>(false);
        engine::GameObject::Create("B").AddComponent<engine::SceneContext>(false);
        auto& go = engine::GameObject::Create("Injector");
        go.AddComponent<engine::SceneContext>(false);
        go.AddComponent<ZuvoFrameworkInjector>();
    });
    engine::SceneManager::LoadScene("Game");
    EXPECT_EQ(log.Count("There are more than two SceneContext in active scene (Game). Can not fix issues. "
                        "Destroying injector..."),
              1);
    engine.RunFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<ZuvoFrameworkInjector>(true), nullptr);
}

// Installing must respect settings that the container already has. Comparing addresses, not
// contents, proves that the very same object is handed out and was not replaced by an equal copy.
TEST(ZuvoFrameworkInstallerTest, KeepsSettingsAlreadyBoundAndBindsEveryService) {
    engine::Engine engine;
    ZuvoFrameworkSettings own;
    auto container = engine::DiContainer::Create();
    container->BindInstance(own);
    ZuvoFrameworkInstaller::Install(*container);
    EXPECT_EQ(&container->Resolve<ZuvoFrameworkSettings>(), &own) << "no resource is loaded";
    EXPECT_TRUE(container->HasBinding<AdService>());
    EXPECT_TRUE(container->HasBinding<ZuvoAnalytics>());
    EXPECT_TRUE(container->HasBinding<AppTrackingService>());
    EXPECT_TRUE(container->HasBinding<ZuvoRemoteConfig>());
    EXPECT_TRUE(container->HasBinding<ZuvoGDPRService>());
    EXPECT_TRUE(container->HasBinding<NotificationService>());
    EXPECT_TRUE(container->HasBinding<RatingService>());

    // Without settings bound, a copy of the resource: editing it leaves the resource as shipped.
    RegisterFrameworkSettingsResource();
    auto fresh = engine::DiContainer::Create();
    ZuvoFrameworkInstaller::Install(*fresh);
    // A different address from the loaded resource shows that the container owns a separate
    // object, so changes made at run time do not reach the shared one.
    auto& copy = fresh->Resolve<ZuvoFrameworkSettings>();
    EXPECT_NE(&copy, engine::Resources::Load<ZuvoFrameworkSettings>(ZuvoFrameworkSettings::ResourceName));
}

// Has no static Install and no mark, so it stands for a type that was never prepared as a service.
struct NoInstall {};

TEST(InstallZuvoFrameworkServiceAttributeTest, RunsAStaticInstallOrSaysItIsMissing) {
    engine::Engine engine;
    engine::LogCapture log;
    auto container = engine::DiContainer::Create();
    ZuvoFrameworkSettings settings;
    container->BindInstance(settings);
    InstallZuvoFrameworkServiceAttribute::InvokeInstaller<AppTrackingInstaller>(*container);
    EXPECT_TRUE(container->HasBinding<AppTrackingService>());
    // A type without Install is reported in the log by its name and the call returns normally, so
    // one bad entry does not stop the installers after it.
    InstallZuvoFrameworkServiceAttribute::InvokeInstaller<NoInstall>(*container);
    EXPECT_EQ(log.Count("Method of NoInstall is missing"), 1);
    EXPECT_TRUE(InstallZuvoFrameworkServiceAttribute::IsMarked<AppTrackingInstaller>());
    EXPECT_FALSE(InstallZuvoFrameworkServiceAttribute::IsMarked<NoInstall>());
}

} // namespace
