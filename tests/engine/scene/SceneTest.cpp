/*
 * Checks how scenes are named, loaded, unloaded and made active, then how shared resources and
 * object tags behave. The fixture registers two small scenes whose objects write their wake and
 * end calls into one list, and its subscriptions add the load and unload notices to the same list.
 * Comparing that list as a whole therefore checks order, frame numbers and the absence of extra
 * calls together. Tests clear it after their preparation when only the later steps matter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// At file level so that both the components and the capture-free subscribers can write to it;
// their entries interleave in the order they happened.
std::vector<std::string> calls;

class Marker : public Behaviour {
public:
    explicit Marker(std::string label) : label(std::move(label)) {}
    // Only waking carries a frame number, as in "G.Awake 4"; the two end calls are noted without
    // one.
    void Awake() override { calls.push_back(label + ".Awake " + std::to_string(Time::FrameCount())); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
    std::string label;
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // Registered by path but loaded by short name, "Game". These two registrations are also
        // the whole of the build list, which the test of names counts.
        SceneManager::Register("Assets/Scenes/Game.scene",
                               [](Scene&) { GameObject::Create("g").AddComponent<Marker>("G"); });
        SceneManager::Register("Assets/Scenes/Level 1.scene",
                               [](Scene&) { GameObject::Create("l").AddComponent<Marker>("L"); });
        loaded = SceneManager::SceneLoaded().Subscribe([](Scene& s, LoadSceneMode) {
            calls.push_back("loaded " + s.Name() + " " + std::to_string(Time::FrameCount()));
        });
        unloaded = SceneManager::SceneUnloaded().Subscribe([](Scene& s) {
            calls.push_back("unloaded " + s.Name() + " " + std::to_string(Time::FrameCount()));
        });
    }
    Engine engine;
    // Declared after `engine`, so they are destroyed before it and the subscriptions never outlive
    // the engine.
    Subscription loaded, unloaded;
};

} // namespace

TEST_F(Scenes, NamesComeFromPaths) {
    EXPECT_EQ(Scene::NameFromPath("Assets/Scenes/Level 1.scene"), "Level 1");
    // The folder goes first, leaving "c.d.e", then the text from the last dot on. The dot in "a.b"
    // has no effect, and a name without slash or dot comes back whole.
    EXPECT_EQ(Scene::NameFromPath("a.b/c.d.e"), "c.d");
    EXPECT_EQ(Scene::NameFromPath("plain"), "plain");
    EXPECT_EQ(SceneManager::BuildSceneCount(), 2);
    EXPECT_TRUE(SceneManager::IsRegistered("Game"));
    EXPECT_TRUE(SceneManager::IsRegistered("Assets/Scenes/Game.scene"));
}

TEST_F(Scenes, AsyncLoadTakesThreeFramesThenWakesNotifiesAndIsDone) {
    engine.RunFrame();
    // Asked for after frame 1, so the three loading frames are 2, 3 and 4, and the object wakes in
    // frame 4.
    auto op = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // Starts true, so the later check for false also proves that the notice arrived.
    bool doneSeenAtNotice = true;
    auto sub = SceneManager::SceneLoaded().Subscribe(
        [&](Scene&, LoadSceneMode) { doneSeenAtNotice = op->IsDone(); });
    for (int i = 0; i < 3; ++i) {
        engine.RunFrame();
        progress.push_back(op->Progress());
    }
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(doneSeenAtNotice);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    // The scene's objects wake before its load is announced, so a subscriber finds them already
    // awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"G.Awake 4", "loaded Game 4"}));
    EXPECT_TRUE(SceneManager::IsLoaded("Game"));
}

TEST_F(Scenes, ConfiguredFrameCount) {
    // Must come before the load it is meant to affect. After four frames the default of three
    // would already have finished, so the unfinished operation shows that the new count is used.
    SceneManager::SetAsyncLoadFrames(5);
    auto op = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    engine.RunFrames(4);
    EXPECT_FALSE(op->IsDone());
    engine.RunFrame();
    EXPECT_TRUE(op->IsDone());
}

TEST_F(Scenes, UnloadDisablesThenDestroysAndNotifiesNextFrame) {
    Scene* game = SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    ASSERT_NE(game, nullptr);
    // `game` dangles once the scene is unloaded; the `Ref` can still be asked whether the scene
    // exists.
    Ref<Scene> handle(game);
    calls.clear();
    auto op = SceneManager::UnloadSceneAsync("Game");
    // The call only queues the work. Objects are disabled, destroyed and announced during the next
    // frame, here frame 1.
    EXPECT_FALSE(op->IsDone());
    engine.RunFrame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(calls, (std::vector<std::string>{"G.OnDisable", "G.OnDestroy", "unloaded Game 1"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(SceneManager::IsLoaded("Game"));
    // Even with nothing to unload the result is a real operation, already done, so it can be
    // waited on like any other.
    auto again = SceneManager::UnloadSceneAsync("Game");
    EXPECT_TRUE(again->IsDone()); // not open: at once
}

TEST_F(Scenes, SingleLoadReplacesButKeepsPersistentObjects) {
    SceneManager::LoadScene("Game");
    auto& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Marker>("K");
    // Moves the object out of Game, where it was created, before that scene is replaced.
    SceneManager::DontDestroyOnLoad(keeper);
    calls.clear();
    SceneManager::LoadScene("Level 1");
    // The persistent scene is not counted, although it holds `keeper` at this point.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level 1");
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_EQ(keeper.GetScene(), &SceneManager::PersistentScene());
    // The old scene is completely gone and announced before the new one wakes. "K" has no entry,
    // so the kept object was neither disabled nor destroyed, and frame 0 shows that all this
    // happened inside the call.
    EXPECT_EQ(calls, (std::vector<std::string>{"G.OnDisable", "G.OnDestroy", "unloaded Game 0", "L.Awake 0",
                                               "loaded Level 1 0"}));
}

TEST_F(Scenes, UnknownSceneIsAClearErrorNotACrash) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // One message for each failed call, the asynchronous one included, which returns null instead
    // of an operation.
    EXPECT_EQ(log.Count("Nowhere"), 2);
    EXPECT_EQ(SceneManager::SceneCount(), 1); // the empty start scene is untouched
}

TEST_F(Scenes, NewObjectsGoToTheActiveScene) {
    Scene* game = SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    // Additive loading alone does not change where new objects go; the next line does.
    EXPECT_NE(SceneManager::GetActiveScene(), game);
    SceneManager::SetActiveScene(*game);
    auto& made = GameObject::Create("made");
    EXPECT_EQ(made.GetScene(), game);
}

namespace {
struct Settings : Object {
    int value = 1;
};
} // namespace

TEST_F(Scenes, ResourcesShareTheShippedInstanceAndCopy) {
    // Ownership passes to `Resources`, so `shipped` below is a borrowed pointer that the test must
    // not delete.
    Resources::Register("Settings", std::make_unique<Settings>());
    Settings* shipped = Resources::Load<Settings>("Settings");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped, Resources::Load<Settings>("Settings"));
    auto copy = Resources::LoadCopy<Settings>("Settings");
    copy->value = 5;
    EXPECT_EQ(shipped->value, 1);
    // The copy is an object of its own with its own id, so changing its value leaves the shared
    // one at 1.
    EXPECT_NE(copy->GetInstanceID(), shipped->GetInstanceID());
    EXPECT_EQ(Resources::Load<Settings>("Missing"), nullptr);
}

// Tags are shared names: many objects hold one, each keeps its own choice, and the state packed beside the
// tag (layer, activity) is untouched by a change of tag.
TEST_F(Scenes, ObjectsSharingATagKeepTheirOwnWhenOneIsRetagged) {
    std::vector<GameObject*> suspects;
    for (int i = 0; i < 50; ++i) {
        auto& go = GameObject::Create("suspect" + std::to_string(i));
        go.SetTag("Suspect");
        // Uses each layer from 0 to 31 and then starts again: object 40 gets layer 8.
        go.SetLayer(i % 32);
        suspects.push_back(&go);
    }
    auto& plain = GameObject::Create("plain");
    EXPECT_EQ(plain.Tag(), "Untagged");
    // Deactivated before it is retagged, so the change of tag has to leave an inactive object
    // inactive.
    suspects[7]->SetActive(false);
    suspects[3]->SetTag("Witness");
    suspects[7]->SetTag("Witness");
    suspects[9]->SetTag("Untagged");

    // Objects 3, 7 and 9 gave the tag up, which leaves 50 - 3 = 47.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Suspect").size(), 47u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Witness"), std::vector<GameObject*>{suspects[3]})
        << "the inactive one is not found";
    for (int i = 0; i < 50; ++i) {
        const GameObject& go = *suspects[static_cast<size_t>(i)];
        const char* expected = i == 3 || i == 7 ? "Witness" : i == 9 ? "Untagged" : "Suspect";
        EXPECT_EQ(go.Tag(), expected) << i;
        EXPECT_TRUE(go.CompareTag(expected)) << i;
        EXPECT_EQ(go.Layer(), i % 32) << i;
        EXPECT_EQ(go.ActiveSelf(), i != 7) << i;
    }
    // `plain` also reads as untagged and is active, but object 9 was made earlier and is the one
    // returned.
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), suspects[9]) << "a named untagged object is found";
}
