// Objects made, and loads asked for, while scenes are being built or unloaded.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/EndRecorder.h"

using namespace engine;

namespace {

// Shared by the whole file because `Ticker` is added without arguments and must find its log by
// itself. `SetUp` clears it, and tests that loop over cases clear it again for each round, so
// every comparison covers one case only.
std::vector<std::string> calls;

// Notes into `calls`.
class Ticker : public engine::testing::EndRecorder {
public:
    Ticker() : EndRecorder(calls) {}
};

// Runs the given functions from its life-cycle calls.
class Hooks : public Behaviour {
public:
    // An empty function is skipped, so a test sets only the steps it needs. Each function receives
    // the component itself, which lets it reach its own game object without capturing a pointer to
    // it.
    std::function<void(Hooks&)> awake, enable, update, disable, destroy;
    void Awake() override {
        if (awake) awake(*this);
    }
    void OnEnable() override {
        if (enable) enable(*this);
    }
    void Update() override {
        if (update) update(*this);
    }
    void OnDisable() override {
        if (disable) disable(*this);
    }
    void OnDestroy() override {
        if (destroy) destroy(*this);
    }
};

// Returned as a `Ref`, which reads false once the component is destroyed; a plain pointer could
// not be tested after the unload.
Ref<Ticker> MakeTicker(const std::string& name) {
    return &GameObject::Create(name).AddComponent<Ticker>();
}

class SceneLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        SceneManager::Register("Assets/Scenes/Menu.scene", [](Scene&) { GameObject::Create("menu"); });
    }
    // The test framework builds a new fixture for each test, so frame counts start over with each
    // engine: frame 2 is the second frame that the test itself runs.
    Engine engine;
};

} // namespace

// A singleton made on demand by a dying object lands in the active scene, the one unloading: it goes with
// that scene through the same steps as every other object, and the next frames never reach it.
TEST_F(SceneLifetime, AnObjectMadeWhileItsSceneUnloadsGoesWithIt) {
    struct Case {
        const char* name;
        // Picks the hook that makes the late object: `disable` when true, otherwise `destroy`,
        // which comes later in the teardown.
        bool fromDisable;
        bool singleLoad; // else the active scene is unloaded asynchronously
    };
    const Case cases[] = {{"OnDestroy, async unload", false, false},
                          {"OnDisable, async unload", true, false},
                          {"OnDestroy, single load", false, true},
                          {"OnDisable, single load", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        Ref<Ticker> late;
        // Registered anew in each round because the builder and its hooks refer to this round's
        // `c` and `late`. The level must therefore be gone before the round ends.
        SceneManager::Register("Assets/Scenes/Level.scene", [&](Scene&) {
            auto& hooks = GameObject::Create("maker").AddComponent<Hooks>();
            auto make = [&](Hooks&) {
                // Works like a singleton's accessor: while the first object is alive, another call
                // makes no second one.
                if (!late) late = MakeTicker("late");
            };
            (c.fromDisable ? hooks.disable : hooks.destroy) = make;
        });
        SceneManager::LoadScene("Menu");
        // Additive, so that Menu stays open and an active scene can still be found after the level
        // is unloaded.
        Scene* level = SceneManager::LoadScene("Level", LoadSceneMode::Additive);
        ASSERT_NE(level, nullptr);
        // An additive load leaves the active scene as it was. Without this call the late object
        // would land in Menu and outlive the level.
        SceneManager::SetActiveScene(*level);
        engine.RunFrame();
        if (c.singleLoad)
            SceneManager::LoadScene("Menu");
        else
            SceneManager::UnloadSceneAsync(*level);
        // More frames than the unload needs, so an object left behind by the teardown would still
        // be there to be met by the later ones.
        engine.RunFrames(3);
        EXPECT_FALSE(late) << "made in the unloading scene, destroyed with it";
        // One entry of each kind, in this order: an object born in the middle of the teardown is
        // still disabled before it is destroyed, and neither step is repeated.
        EXPECT_EQ(calls, (std::vector<std::string>{"late.OnDisable", "late.OnDestroy"}));
        EXPECT_NE(SceneManager::GetActiveScene(), nullptr);
        EXPECT_EQ(GameObject::Find("late"), nullptr);
    }
}

TEST_F(SceneLifetime, ASynchronousLoadAskedForInsideAFrameWaitsForItsEnd) {
    Ref<Ticker> survivor;
    // Stays at -1 if the hook never gets past the load, which the check for at least 0 then
    // reports.
    int updatesAfterLoad = -1;
    std::string sceneAfterLoad;
    SceneManager::Register("Assets/Scenes/Level.scene", [&](Scene&) {
        auto& hooks = GameObject::Create("loader").AddComponent<Hooks>();
        hooks.update = [&](Hooks& self) {
            // Frame 1 passes without a load, so the request comes from inside a frame that is
            // already running objects.
            if (Time::FrameCount() != 2) return;
            // Were this load immediate, `self` and its game object would be destroyed under the
            // running function, and the lines after it would read a dead object.
            SceneManager::LoadScene("Menu");
            // The caller finishes its step: it, and its scene, are still there.
            sceneAfterLoad = SceneManager::GetActiveScene()->Name();
            updatesAfterLoad = self.GetGameObject().GetComponent<Ticker>()->updates;
        };
        // Supplies the update count read by the hook and writes the loader's two end entries into
        // `calls`.
        hooks.GetGameObject().AddComponent<Ticker>();
    });
    SceneManager::LoadScene("Level");
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level") << "before the first frame it is immediate";
    std::vector<std::string> loadedInFrame;
    // Subscribed after Level has loaded, so the list holds only the load asked for inside the
    // frame.
    auto loaded = SceneManager::SceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) {
        loadedInFrame.push_back(s.Name() + " " + std::to_string(Time::FrameCount()));
    });
    engine.RunFrames(2);
    EXPECT_EQ(sceneAfterLoad, "Level");
    EXPECT_GE(updatesAfterLoad, 0);
    // The wait is only to the end of the same frame: asked for in frame 2, Menu is loaded in frame
    // 2 and not in frame 3.
    EXPECT_EQ(loadedInFrame, (std::vector<std::string>{"Menu 2"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Menu");
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"loader.OnDisable", "loader.OnDestroy"}));
    // One further frame runs with the loader gone, so nothing in the loop may still refer to it.
    engine.RunFrame();
}

// Objects made by the scene's own objects as they wake belong to that scene, whichever scene was active
// before, and go when it is unloaded; the active scene reads some scene throughout a single load.
TEST_F(SceneLifetime, ObjectsMadeInAwakeOrOnEnableBelongToTheSceneBeingBuilt) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        calls.clear();
        Ref<GameObject> fromAwake, fromEnable;
        std::vector<bool> activeSeen;
        auto seeActive = [&] { activeSeen.push_back(SceneManager::GetActiveScene() != nullptr); };
        SceneManager::Register("Assets/Scenes/Level.scene", [&](Scene&) {
            auto& hooks = GameObject::Create("builder").AddComponent<Hooks>();
            // Assigned after `AddComponent` has returned, so this hook can only run because
            // objects of a scene being built wake after its builder has finished.
            hooks.awake = [&](Hooks&) {
                seeActive();
                fromAwake = &GameObject::Create("fromAwake");
            };
            hooks.enable = [&](Hooks&) { fromEnable = &GameObject::Create("fromEnable"); };
        });
        SceneManager::LoadScene("Menu");
        // Menu is the active scene here, so this object belongs to it and is torn down when Level
        // replaces it.
        auto& leaving = GameObject::Create("leaving").AddComponent<Hooks>();
        leaving.disable = [&](Hooks&) { seeActive(); };
        leaving.destroy = [&](Hooks&) { seeActive(); };
        auto unloaded = SceneManager::SceneUnloaded().Subscribe([&](Scene&) { seeActive(); });
        if (async) {
            SceneManager::LoadSceneAsync("Level");
            // One frame more than the three an asynchronous load takes by default.
            engine.RunFrames(4);
        } else {
            SceneManager::LoadScene("Level");
        }
        Scene* level = SceneManager::GetActiveScene();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->Name(), "Level");
        ASSERT_TRUE(fromAwake);
        ASSERT_TRUE(fromEnable);
        EXPECT_EQ(fromAwake->GetScene(), level);
        EXPECT_EQ(fromEnable->GetScene(), level);
        // Four sightings: `leaving` disabled, `leaving` destroyed, the old scene's unload notice
        // and the builder's `Awake`. A missing entry fails the test just as a null active scene
        // does.
        EXPECT_EQ(activeSeen, (std::vector<bool>{true, true, true, true}));
        // Unloading Level raises the unload notice again and adds to `activeSeen`, so that list
        // has to be compared before this line. No frame is run afterwards: a load asked for
        // between frames is complete on return, even in the round that has already run frames.
        SceneManager::LoadScene("Menu");
        EXPECT_FALSE(fromAwake) << "went with its scene";
        EXPECT_FALSE(fromEnable);
    }
}
