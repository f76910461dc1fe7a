/*
 * Tests how a scene's context fills its container and injects the scene. Installers run first,
 * then components are injected, then post-resolve subscribers are called; objects wake after that
 * if the context runs by itself. BuildScene makes the common scene, whose parts write to a shared
 * journal that the tests compare as a whole to fix the order. Further tests run a context by hand,
 * give a template context its installers, pass bindings to a scene through SceneLoader, and follow
 * the container's life after its scene is replaced. Scenes are registered by name as builder
 * functions before they are loaded.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/IInitializable.h"
#include "engine/di/InjectableBehaviour.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Must outlive the fixture, because ~Services can still write here while the engine is being torn
// down.
std::vector<std::string> journal;

struct Services {
    // Shows the unloading test the moment at which the container lets go of its single.
    ~Services() { journal.push_back("~Services"); }
    int value = 1;
};
struct Extra {
    int value = 0;
};

class Client : public InjectableBehaviour<Client> {
public:
    // The pointer parameter makes Extra optional: without a binding it arrives as null and
    // Construct still runs. The Services reference is required.
    void Construct(Services& s, Extra* e) {
        services = &s;
        extra = e;
        journal.push_back("Construct " + GetGameObject().Name());
    }
    void Awake() override {
        // services is null until Construct has run, so the entry tells which of the two came
        // first.
        journal.push_back(std::string("Awake ") + GetGameObject().Name() +
                          (services ? " injected" : " empty"));
    }
    Services* services = nullptr;
    Extra* extra = nullptr;
};

class ServicesInstaller : public InstallerComponent {
public:
    void InstallBindings() override {
        journal.push_back("install services");
        Container().Bind<Services>().AsSingle();
    }
};

class Starter : public IInitializable {
public:
    void Initialize() override {
        // The frame number tells an initialisation in Start from one made at once by a late Run.
        journal.push_back("Initialize at frame " + std::to_string(Time::FrameCount()));
    }
};

// Like an installer that hooks the context: after everything resolves, it makes an object from a factory.
class HookInstaller : public InstallerComponent {
public:
    void InstallBindings() override {
        journal.push_back("install hook");
        // Binds Starter under IInitializable as well as its own type, so the context can call
        // Initialize without knowing the class.
        Container().BindInterfacesAndSelfTo<Starter>().AsSingle();
        // The context can already be resolved while installers run. The callback fires only after
        // the whole list has run, so it finds Services even though this installer comes before
        // ServicesInstaller.
        hook = Container().Resolve<SceneContext>().PostResolve.Subscribe([this] {
            journal.push_back("post-resolve");
            if (Container().HasBinding<Services>())
                journal.push_back("resolved value " + std::to_string(Container().Resolve<Services>().value));
        });
    }
    // Kept as a member because a subscription ends with its handle; a local one would be gone
    // before the context resolves.
    Subscription hook;
};

// The defaults let a test name only what differs, as in {.autoRun = false}.
struct SceneSetup {
    bool autoRun = true;
    // When false, the "Context" object is still created but carries neither installers nor a
    // context, so loading the scene injects nothing.
    bool withContext = true;
};

// A scene with a context on "Context" (installers hook, then services, though added the other way round)
// and clients on "a" and its inactive child "b".
void BuildScene(const SceneSetup& setup) {
    GameObject& context = GameObject::Create("Context");
    if (setup.withContext) {
        auto& services = context.AddComponent<ServicesInstaller>();
        auto& hook = context.AddComponent<HookInstaller>();
        auto& sceneContext = context.AddComponent<SceneContext>(setup.autoRun);
        // The list order decides which installer runs first, and the expected journals begin with
        // "install hook", so these two calls must not be swapped.
        sceneContext.AddInstaller(hook);
        sceneContext.AddInstaller(services);
    }
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Client>();
    GameObject& b = GameObject::Create("b", &a.GetTransform());
    // Made inactive before the Client is added, so b is injected but does not wake: "Construct b"
    // is expected, "Awake b" is not.
    b.SetActive(false);
    b.AddComponent<Client>();
}

class SceneContextTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Engine engine;
    LogCapture log;
};

} // namespace

TEST_F(SceneContextTest, AutoRunInstallsInListOrderAndInjectsTheSceneBeforeItWakes) {
    SceneManager::Register("Boot", [](Scene&) { BuildScene({}); });
    SceneManager::LoadScene("Boot");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"install hook", "install services", "Construct a", "Construct b",
                                        "post-resolve", "resolved value 1", "Awake a injected"}));
    journal.clear();
    // Initialize waits for the context's Start, so it is absent from the load journal and appears
    // with the first frame.
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Initialize at frame 1"}))
        << "initialised in the context's Start";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SceneContextTest, WithoutAutoRunNothingHappensUntilRun) {
    SceneManager::Register("Game", [](Scene&) { BuildScene({.autoRun = false}); });
    SceneManager::LoadScene("Game");
    // Only the active client wakes, and it wakes empty because no container has been filled yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake a empty"}));
    // Two frames take the context past its Start and bring the frame count to the 2 expected
    // below.
    engine.RunFrames(2);

    auto* context = FindObjectOfType<SceneContext>();
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(context->HasRun());
    journal.clear();
    context->Run();
    // There is no Awake entry here: a already woke when the scene was loaded, before it had its
    // services.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"install hook", "install services", "Construct a", "Construct b",
                                        "post-resolve", "resolved value 1", "Initialize at frame 2"}))
        << "a context run after its Start initialises at once";
    EXPECT_TRUE(context->HasResolved());

    journal.clear();
    // A second Run only logs a message; nothing is installed or constructed again.
    context->Run();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count("SceneContext on 'Context' has already run"), 1);
}

TEST_F(SceneContextTest, ATemplateContextIsGivenItsInstallersBeforeItRuns) {
    // The false switches autoRun off, leaving time to hand over the installers between
    // instantiating and Run.
    Prefab emptyContext = Prefab::Make<SceneContext>(
        "EmptyContext", [](GameObject& go) -> SceneContext& { return go.AddComponent<SceneContext>(false); });
    SceneManager::Register("Alone", [&](Scene&) { BuildScene({.withContext = false}); });
    SceneManager::LoadScene("Alone");
    GameObject& holder = GameObject::Create("Installers");
    // The installer sits on another object than the context, which is enough because SetInstallers
    // takes pointers.
    auto& services = holder.AddComponent<ServicesInstaller>();

    auto* context = emptyContext.InstantiateAs<SceneContext>();
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(context->HasRun()) << "the template must not run by itself";
    context->SetInstallers({&services});
    EXPECT_EQ(context->Installers(), std::vector<InstallerComponent*>{&services});
    context->Run();
    // The client was loaded before this context existed, and Run still reaches it.
    EXPECT_NE(FindObjectOfType<Client>()->services, nullptr);
}

namespace {
class LoaderUser : public InjectableBehaviour<LoaderUser> {
public:
    // Neither installer of the Boot scene binds SceneLoader; it comes with the context's
    // container.
    void Construct(SceneLoader& l) { loader = &l; }
    SceneLoader* loader = nullptr;
};
class GameClient : public InjectableBehaviour<GameClient> {
public:
    // The reverse of Client: Extra is required and Services optional, so one class fits both
    // relations tested below.
    void Construct(Extra& e, Services* s) {
        extra = &e;
        services = s;
    }
    Extra* extra = nullptr;
    Services* services = nullptr;
};
} // namespace

TEST_F(SceneContextTest, SceneLoaderHandsExtraBindingsAndTheParentToTheLoadedScenesContext) {
    SceneManager::Register("Boot", [](Scene&) {
        BuildScene({});
        GameObject::Create("loader").AddComponent<LoaderUser>();
    });
    // The game scene binds nothing itself: its client needs what the loader hands on.
    SceneManager::Register("Game", [](Scene&) {
        GameObject::Create("GameContext").AddComponent<SceneContext>();
        GameObject::Create("g").AddComponent<GameClient>();
    });
    SceneManager::LoadScene("Boot");
    SceneLoader& loader = *FindObjectOfType<LoaderUser>()->loader;

    struct Case {
        SceneContainerRelation relation;
        bool expectParentServices;
    };
    // With Child, the game container finds Services through Boot's container. With None it has
    // only what the loader adds, so services stays null.
    for (Case c : {Case{SceneContainerRelation::Child, true}, Case{SceneContainerRelation::None, false}}) {
        journal.clear();
        log.Clear();
        // Additive loading keeps Boot, its container and the loader alive for both rounds. The
        // Extra{5} bound here is the value checked on the client.
        auto operation = loader.LoadSceneAsync(
            "Game", LoadSceneMode::Additive,
            [](DiContainer& container) { container.Bind<Extra>().FromValue(Extra{5}); }, c.relation);
        engine.RunUntil([&] { return operation->IsDone(); }, 1.0);
        Scene* game = SceneManager::GetSceneByName("Game");
        ASSERT_NE(game, nullptr);
        // Roots come in creation order: index 0 is "GameContext", index 1 is "g".
        GameClient* client = game->GetRootGameObjects()[1]->GetComponent<GameClient>();
        ASSERT_NE(client->extra, nullptr);
        EXPECT_EQ(client->extra->value, 5);
        EXPECT_EQ(client->services != nullptr, c.expectParentServices);
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        // Unloaded so that the next round's lookup by name cannot return this round's scene.
        auto unload = SceneManager::UnloadSceneAsync(*game);
        engine.RunUntil([&] { return unload->IsDone(); }, 1.0);
    }
}

TEST_F(SceneContextTest, UnloadingTheSceneEndsItsContainerUnlessSomeoneSharesIt) {
    SceneManager::Register("Boot", [](Scene&) { BuildScene({}); });
    SceneManager::Register("Next", [](Scene&) {});

    std::shared_ptr<Services> kept;
    // In the first round the container ends with its scene; in the second, kept holds a share of
    // it.
    for (bool share : {false, true}) {
        SceneManager::LoadScene("Boot");
        engine.RunFrame();
        if (share) {
            auto* context = FindObjectOfType<SceneContext>();
            // The aliasing constructor makes kept point at Services while owning a share of the
            // whole container, so the service cannot go before its container does.
            kept = std::shared_ptr<Services>(context->SharedContainer(),
                                             &context->Container().Resolve<Services>());
        }
        journal.clear();
        SceneManager::LoadScene("Next");
        engine.RunFrame();
        EXPECT_EQ(journal, share ? std::vector<std::string>{} : std::vector<std::string>{"~Services"});
    }
    EXPECT_EQ(kept->value, 1);
    // Gives up the last share, so the container and its Services end here, long after the scene
    // was replaced.
    kept.reset();
    EXPECT_EQ(journal, std::vector<std::string>{"~Services"});
}
