// How objects end: marks for destruction, what queries see meanwhile, and the steps every end runs.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EndRecorder.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Kept at file scope because components are added without arguments and because an engine's
// shutdown still writes here after the test's own locals may be gone.
std::vector<std::string> steps;

// Notes into `steps`.
class Counted : public engine::testing::EndRecorder {
public:
    Counted() : EndRecorder(steps) {}
};

class Release : public ::testing::Test {
protected:
    // The previous test's engine shuts down after that test's body and may note more steps then,
    // so the list is emptied at the start of a test, not at its end.
    void SetUp() override { steps.clear(); }
    Engine engine;
};

} // namespace

// A mark on a parent dooms its children only while they stay below it, whereas a mark set on the
// child itself travels with it. The recorder sits on the grandchild, to show that the whole moved
// subtree shares the outcome.
TEST_F(Release, AChildMovedOutOfADoomedParentLivesOn) {
    struct Case {
        const char* name;
        bool toOtherParent; // else to the root
        bool childDestroyedToo;
    };
    const Case cases[] = {{"to the root", false, false},
                          {"under a living parent", true, false},
                          {"destroyed itself, it stays doomed", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = GameObject::Create("parent");
        auto& home = GameObject::Create("home");
        auto& child = GameObject::Create("child", &parent.GetTransform());
        child.SetTag("Player");
        auto& grandchild = GameObject::Create("grandchild", &child.GetTransform());
        Ref<Counted> counted = &grandchild.AddComponent<Counted>();
        Ref<GameObject> childRef = &child;
        // This frame gives the recorder its first update, the one that the later count of 3 starts
        // from.
        engine.RunFrame();
        Destroy(parent);
        if (c.childDestroyedToo) Destroy(child);
        // The move has to come before the next frame ends, since that is when the marked parent
        // and what is still below it are destroyed.
        child.GetTransform().SetParent(c.toOtherParent ? &home.GetTransform() : nullptr);
        engine.RunFrames(2);
        if (c.childDestroyedToo) {
            EXPECT_FALSE(childRef);
            EXPECT_FALSE(counted);
        } else {
            // `child` and `counted` are read directly below, so the test must stop here if they
            // are gone.
            ASSERT_TRUE(childRef);
            ASSERT_TRUE(counted);
            EXPECT_FALSE(child.IsDestroyPending());
            EXPECT_FALSE(counted->IsDestroyPending());
            // One update before the mark and one in each of the two frames after the move make 3;
            // a lost frame would leave 2 or less.
            EXPECT_EQ(counted->updates, 3) << "updated again once moved out";
            EXPECT_EQ(GameObject::Find("grandchild"), &grandchild);
            EXPECT_EQ(GameObject::FindWithTag("Player"), &child);
            // The rescued child can be marked afresh. Ending it here also keeps its name and tag
            // from answering the lookups of the next case.
            Destroy(child);
            engine.RunFrame();
            EXPECT_FALSE(childRef) << "Destroy acts on it again";
        }
        DestroyImmediate(home);
    }
}

// Until the frame's last phase a destroyed object still answers queries; afterwards it is gone.
TEST_F(Release, FindsStillAnswerUntilTheDestructionPhase) {
    auto& doomed = GameObject::Create("doomed");
    doomed.SetTag("Finish");
    auto& counted = doomed.AddComponent<Counted>();
    // This only sets the mark, so the references taken above stay valid for the lookups up to the
    // next frame.
    Destroy(doomed);
    EXPECT_EQ(GameObject::Find("doomed"), &doomed);
    EXPECT_EQ(GameObject::FindWithTag("Finish"), &doomed);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Finish").size(), 1u);
    EXPECT_EQ(FindObjectOfType<Counted>(), &counted);
    EXPECT_EQ(FindObjectsOfType<Counted>().size(), 1u);
    engine.RunFrame();
    // From here on `doomed` and `counted` refer to destroyed objects, so the results are compared
    // with null and not with their addresses.
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Finish"), nullptr);
    EXPECT_EQ(FindObjectOfType<Counted>(), nullptr);
}

// Shutting the engine down ends the objects still alive the way Destroy does.
TEST(ReleaseAtShutdown, LiveObjectsAreDisabledThenDestroyed) {
    // There is no fixture here, because the engine has to end inside the test; the list is
    // therefore cleared by hand.
    steps.clear();
    // Declared outside the engine's block so that the handle can be asked after the shutdown.
    Ref<Counted> kept;
    {
        Engine engine;
        auto& root = GameObject::Create("root");
        // The leaf gets its recorder before the root does, yet the root's steps are expected
        // first: the order follows the hierarchy and not the order in which components were added.
        GameObject::Create("leaf", &root.GetTransform()).AddComponent<Counted>();
        root.AddComponent<Counted>();
        kept = &root.AddComponent<Counted>();
        engine.RunFrame();
    }
    EXPECT_FALSE(kept);
    // The whole tree is disabled before anything in it is destroyed, so no OnDestroy runs while
    // another object of the tree is still enabled.
    EXPECT_EQ(steps, (std::vector<std::string>{"root.OnDisable", "root.OnDisable", "leaf.OnDisable",
                                               "root.OnDestroy", "root.OnDestroy", "leaf.OnDestroy"}));
}

namespace {
// Ends another object from its OnDestroy, at once.
class EndsAnother : public Counted {
public:
    void OnDestroy() override {
        // The own step is noted first, so in the list the victim's steps follow this object's
        // OnDestroy.
        Counted::OnDestroy();
        if (victim) DestroyImmediate(*victim);
    }
    // A handle and not a pointer: it reads null once the victim has ended, and the callback then
    // does nothing.
    Ref<GameObject> victim;
};
} // namespace

// Roots end first to last, scene by scene in load order and the persistent scene last, however many
// there are; a root ended by an earlier one's callback ends then.
TEST(ReleaseAtShutdown, RootsEndFirstToLastInEveryScene) {
    // These roots stand between a2 and the victim a3, so an early end of a3 shows as a jump over
    // 300 places.
    constexpr int kPlainRoots = 300;
    auto plainRoot = [](int i) { return std::string("r").append(std::to_string(i)); };
    steps.clear();
    std::vector<std::string> expected;
    // Fits a root without children and with one recorder: its disable and destroy steps are
    // adjacent.
    auto ends = [&](const std::string& name) {
        expected.push_back(name + ".OnDisable");
        expected.push_back(name + ".OnDestroy");
    };
    {
        Engine engine;
        SceneManager::Register("Assets/Scenes/Extra.scene", [](Scene&) {
            for (const char* name : {"x0", "x1"})
                GameObject::Create(name).AddComponent<Counted>();
        });
        GameObject::Create("a0").AddComponent<Counted>();
        auto& ender = GameObject::Create("a1").AddComponent<EndsAnother>();
        auto& parent = GameObject::Create("a2");
        parent.AddComponent<Counted>();
        GameObject::Create("a2c", &parent.GetTransform()).AddComponent<Counted>();
        for (int i = 0; i < kPlainRoots; ++i)
            GameObject::Create(plainRoot(i)).AddComponent<Counted>();
        auto& victim = GameObject::Create("a3");
        victim.AddComponent<Counted>();
        // a1 ends before its victim's turn comes, so the victim is destroyed while the walk over
        // the roots is still under way.
        ender.victim = &victim;
        auto& kept = GameObject::Create("p0");
        kept.AddComponent<Counted>();
        // p0 leaves its scene for the persistent one before Extra is loaded, so it is created
        // earlier than x0 and x1 but ends after them.
        SceneManager::DontDestroyOnLoad(kept);
        ASSERT_NE(SceneManager::LoadScene("Extra", LoadSceneMode::Additive), nullptr);
        engine.RunFrame();

        ends("a0");
        ends("a1");
        // a3 was created after all the plain roots but ends inside a1's OnDestroy, and it must not
        // turn up a second time at its own place.
        ends("a3");
        // A root with a child does not fit `ends`: both objects are disabled before either is
        // destroyed.
        expected.insert(expected.end(), {"a2.OnDisable", "a2c.OnDisable", "a2.OnDestroy", "a2c.OnDestroy"});
        for (int i = 0; i < kPlainRoots; ++i)
            ends(plainRoot(i));
        ends("x0");
        ends("x1");
        ends("p0");
    }
    EXPECT_EQ(steps, expected);
}

namespace {
class SavesOnDestroy : public Behaviour {
public:
    // Writes during shutdown, when the engine is already ending its objects.
    void OnDestroy() override { Preferences::SetInt("ended", 1); }
};
} // namespace

TEST(ReleaseAtShutdown, EndCallbacksStillReachThePreferences) {
    // Declared before the engine so that the folder is still there when the file is read after the
    // shutdown.
    engine::testing::TempFolder folder;
    {
        Engine engine;
        Application::SetPersistentDataPath(folder.path);
        GameObject::Create("saver").AddComponent<SavesOnDestroy>();
        engine.RunFrame();
    }
    std::ifstream in(folder / "prefs.json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("\"ended\""), std::string::npos) << "written before the preferences closed";
}

namespace {

// Ends the object it is on (or the object named) from OnEnable, at once.
class EndsOnEnable : public engine::testing::EndRecorder {
public:
    EndsOnEnable() : EndRecorder(steps) {}
    void OnEnable() override {
        // Noted before the destruction, since this component may be gone when the call returns;
        // nothing after it touches a member.
        steps.push_back(GetGameObject().Name() + ".OnEnable");
        DestroyImmediate(victim ? *victim : GetGameObject());
    }
    // Null means the object this component is on.
    GameObject* victim = nullptr;
};

} // namespace

// Activation walks the components of every object it wakes; an object ended at once by one of them
// goes through the release path, and the walk reads nothing of it afterwards.
TEST_F(Release, AnObjectEndedAtOnceFromOnEnableWhileItActivates) {
    struct Case {
        const char* name;
        bool enderOnChild;
        bool endsParent; // else the object the ender is on
        bool childGoes, parentGoes;
    };
    const Case cases[] = {{"the parent ends itself", false, true, true, true},
                          {"a child ends its parent", true, true, true, true},
                          {"a child ends itself", true, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        auto& parent = GameObject::Create("parent");
        auto& child = GameObject::Create("child", &parent.GetTransform());
        // Done before any component is added, so nothing wakes until the activation under test.
        parent.SetActive(false);
        Ref<GameObject> parentRef = &parent;
        Ref<GameObject> childRef = &child;
        GameObject& host = c.enderOnChild ? child : parent;
        auto& ender = host.AddComponent<EndsOnEnable>();
        if (c.endsParent) ender.victim = &parent;
        // Added behind the ender on the same object, so the walk would reach it next if it did not
        // stop.
        Ref<Counted> after = &host.AddComponent<Counted>();
        // A copy, because `host` is destroyed in all three cases before the name is compared.
        const std::string who = host.Name();
        parent.SetActive(true);
        EXPECT_EQ(static_cast<bool>(childRef), !c.childGoes);
        EXPECT_EQ(static_cast<bool>(parentRef), !c.parentGoes);
        EXPECT_FALSE(after);
        // The behaviour after the ender never woke, so it has nothing to end.
        EXPECT_EQ(steps,
                  (std::vector<std::string>{who + ".OnEnable", who + ".OnDisable", who + ".OnDestroy"}));
        // A full frame runs over what is left, so that a stale entry for the ended objects would
        // be met here.
        engine.RunFrame();
        // Only the case where the child ends itself leaves the parent, which is removed so that
        // the next case starts without it.
        if (parentRef) DestroyImmediate(parent);
    }
}
