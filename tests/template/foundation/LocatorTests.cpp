/*
 * Pins down how the service locator finds, registers and drops services, and when a service is
 * saved and de-initialised. The fixture puts a locator and a save service straight into the
 * engine, without loading the permanent scene, so each test adds just the services it needs.
 * Results are read from the shared call list and the captured log, which show the order of events
 * as well as the outcome. The last test stands outside the fixture because it needs an engine
 * without settings.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "engine/core/Application.h"
#include "engine/scene/Destroy.h"
#include "template/foundation/SingletonComponent.h"

using namespace foundation_test;
using engine::GameObject;
using templ::Zuvo;

namespace {

// Asks for a later-waking service while it initialises.
class AskingService : public templ::BaseService<AskingService> {
public:
    // The lookup happens in the middle of this method, with one entry before it and one after, so
    // the call list shows whether the other service was initialised inside the lookup.
    void Initialize() override {
        Calls().push_back("AskingService.Initialize");
        PlainService* plain = Zuvo::GetService<PlainService>();
        Calls().push_back(std::string("AskingService got ") +
                          (plain ? plain->GetGameObject().Name() : "null"));
    }
};

class Locator : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        engine::ExecutionOrder::Set<AskingService>(templ::kServiceExecutionOrder);
        GameObject::Create("Zuvo").AddComponent<Zuvo>();
        GameObject::Create("SaveService").AddComponent<templ::SaveService>();
    }
};

} // namespace

TEST_F(Locator, ServiceAskedForBeforeItsWakeIsInitialisedOnceAndReturned) {
    engine::SceneManager::Register("Services", [](engine::Scene&) {
        // Created first on purpose: creation order alone would wake it first, so the execution
        // order is what puts it last.
        GameObject::Create("Plain").AddComponent<PlainService>();   // order 0: wakes last
        GameObject::Create("Asking").AddComponent<AskingService>(); // order -99: wakes first
    });
    engine::SceneManager::LoadScene("Services", engine::LoadSceneMode::Additive);
    // Plain's entry falls between the two of the asking service. A second initialisation at
    // Plain's own wake would add a fourth entry.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"AskingService.Initialize", "Plain.Initialize",
                                                 "AskingService got Plain"}));
    // Plain's later wake must also not try to register it again, which would log this message.
    EXPECT_EQ(log.Count("service is already registered."), 0);
}

TEST_F(Locator, MissingServiceLogsEveryTimeAndAnswersNull) {
    // Asked twice to show that a failed lookup is neither remembered nor silenced.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Zuvo::GetService<PlainService>(), nullptr);
    EXPECT_EQ(log.Count("There is no service like : PlainService"), 2);
}

TEST_F(Locator, ServiceOnAnInactiveObjectIsNotFound) {
    auto& go = GameObject::Create("Hidden");
    // Made inactive before the component is added, so the service does not wake by itself; the
    // empty call list shows that the lookup did not initialise it either.
    go.SetActive(false);
    go.AddComponent<PlainService>();
    EXPECT_EQ(Zuvo::GetService<PlainService>(), nullptr);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Locator, DuplicateIsInitialisedButTheFirstStaysRegisteredAfterItGoes) {
    auto& first = GameObject::Create("First").AddComponent<PlainService>();
    auto& second = GameObject::Create("Second").AddComponent<PlainService>();
    EXPECT_TRUE(log.Contains("PlainService service is already registered."));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"First.Initialize", "Second.Initialize"}));

    // Removing the duplicate must not clear the entry, which belongs to the first instance.
    engine::DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(Zuvo::GetService<PlainService>(), &first);
    EXPECT_EQ(Calls().back(), "Second.DeInitialize");
}

TEST_F(Locator, DestroyingTheRegisteredServiceLeavesADuplicateThatIsNotInitialisedAgain) {
    auto& first = GameObject::Create("First").AddComponent<PlainService>();
    GameObject::Create("Second").AddComponent<PlainService>();
    engine::DestroyImmediate(first.GetGameObject());
    // Drops the messages from the set-up, so the check below sees only what the lookup logs.
    log.Clear();
    // The duplicate is found by the search, but its one initialisation was spent registering nothing.
    EXPECT_EQ(Zuvo::GetService<PlainService>(), nullptr);
    // The search did find an instance, so the null answer comes without the usual message.
    EXPECT_FALSE(log.Contains("There is no service like"));
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Second.Initialize"), 1);
}

TEST_F(Locator, QuittingRunsNoServiceSaveOrDeInitialize) {
    auto& progress = GameObject::Create("Progress").AddComponent<ProgressService>();
    progress.level = 7;
    engine::Application::Quit();
    EXPECT_FALSE(templ::SingletonComponent<Zuvo>::HasInstance());
    engine::DestroyImmediate(progress.GetGameObject());
    // The store still holds the starting level 1. A save would have left 7, and a missing entry
    // would give the fallback -1.
    EXPECT_EQ(Service<templ::SaveService>().Get<std::int32_t>("Zuvo.ProgressService.Level", -1), 1);
    for (const auto& call : Calls())
        EXPECT_EQ(call.find("DeInitialize"), std::string::npos) << call;
}

TEST_F(Locator, SceneUnloadUnregistersThenSavesThenDeInitialises) {
    engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive);
    Service<ProgressService>().level = 5;
    auto op = engine::SceneManager::UnloadSceneAsync("Game");
    // Unloading is asynchronous and needs frames to run before the operation reports that it is
    // done.
    Eng().RunFrames(2);
    ASSERT_TRUE(op->IsDone());
    // Both facts are taken inside DeInitialize: 5 is already stored, so the save came earlier, and
    // the locator no longer knows the service.
    EXPECT_EQ(Calls().back(), "ProgressService.DeInitialize stored=5 registered=no");
    // Only the store changed; nothing reached the disk.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(Locator, SecondLocatorDestroysItselfAndLeavesTheFirstAlive) {
    Zuvo* first = Zuvo::Instance();
    auto& other = GameObject::Create("Other");
    other.AddComponent<Zuvo>();
    EXPECT_TRUE(log.Contains("Another instance of Zuvo already exists! Destroying self..."));
    // Only the extra component goes; the object that carried it stays alive.
    EXPECT_EQ(other.GetComponent<Zuvo>(), nullptr);
    EXPECT_TRUE(other.IsAlive());
    EXPECT_EQ(Zuvo::Instance(), first);
    EXPECT_TRUE(templ::SingletonComponent<Zuvo>::HasInstance());
}

TEST_F(Locator, DestroyedLocatorShutsTheTemplateDownForTheRun) {
    engine::DestroyImmediate(Zuvo::Instance()->GetGameObject());
    EXPECT_FALSE(templ::SingletonComponent<Zuvo>::HasInstance());
    EXPECT_TRUE(templ::SingletonComponent<Zuvo>::IsShuttingDown());
    // After the locator is destroyed, Instance answers null and does not build a replacement,
    // unlike in a fresh engine where none has existed yet.
    EXPECT_EQ(Zuvo::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[Singleton] Instance 'Zuvo' already destroyed. Returning null."));

    // A service destroyed now neither saves nor de-initialises.
    auto& progress = GameObject::Create("Progress").AddComponent<ProgressService>();
    progress.level = 9;
    engine::DestroyImmediate(progress.GetGameObject());
    for (const auto& call : Calls())
        EXPECT_EQ(call.find("DeInitialize"), std::string::npos) << call;

    // A new engine is a new run.
    Restart();
    EXPECT_FALSE(templ::SingletonComponent<Zuvo>::IsShuttingDown());
}

TEST_F(Locator, InstanceIsMadeOnDemandWhenNoneExists) {
    // Drops the locator made in SetUp. The new engine has its scenes registered but not loaded, so
    // it starts without one.
    Restart();
    Zuvo* made = Zuvo::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "templ::Zuvo (Singleton)");
    EXPECT_TRUE(templ::SingletonComponent<Zuvo>::IsInitialized());
    EXPECT_EQ(Zuvo::Instance(), made);
}

TEST_F(Locator, SettingsComeFromTheResources) {
    templ::ZuvoSettings* settings = Zuvo::Settings();
    ASSERT_NE(settings, nullptr);
    // The same pointer is expected, so the locator hands out the registered object and not a copy.
    EXPECT_EQ(settings, engine::Resources::Load<templ::ZuvoSettings>("ZuvoSettings"));
    EXPECT_EQ(Zuvo::Settings(), settings);
    EXPECT_EQ(settings->GetSaveFormat(), templ::SaveFormat::JSON);
}

TEST(LocatorWithoutSettings, MissingSettingsAreOneClearErrorAtStartAndTheSaveFileStaysJson) {
    // Declared before the engine so that errors from its whole lifetime are captured.
    engine::LogCapture log;
    engine::Engine engine;
    engine::SceneManager::Register("Permanent", [](engine::Scene&) {
        GameObject::Create("Zuvo").AddComponent<Zuvo>();
        GameObject::Create("SaveService").AddComponent<templ::SaveService>();
    });
    engine::SceneManager::LoadScene("Permanent", engine::LoadSceneMode::Additive);
    auto errors = log.Texts(engine::LogLevel::Error);
    // Exactly one error, even though the locator and the save service both start without settings.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"ZuvoSettings\""), std::string::npos) << errors[0];

    auto* saves = Zuvo::GetService<templ::SaveService>();
    ASSERT_NE(saves, nullptr);
    EXPECT_EQ(saves->DataFormat(), templ::SaveFormat::JSON);
    EXPECT_EQ(Zuvo::Settings(), nullptr);
    // Asking for the format and the settings afterwards must not add a second error.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}
