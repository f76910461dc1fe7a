/*
 * Pins down the order in which the engine calls a behaviour's callbacks, from Awake through the
 * frame phases to OnDestroy. Recording behaviours append a line per callback to one shared list; a
 * test builds objects, runs frames and compares the list with the exact sequence expected.
 * Clearing the list midway drops the setup calls, so only the step under test is compared. Further
 * tests cover handles, hierarchy queries, prefabs and exceptions thrown by callbacks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

using namespace engine;

namespace {

// Shared by the recorders of all tests and emptied by the fixture; it outlives each test's engine,
// whose shutdown still adds end calls.
std::vector<std::string> calls;

// Writes its label in front of each callback's name, so several recorders can be told apart in one
// list.
class Recorder : public Behaviour {
public:
    // The parameter hides the member here: the moved value is the argument, and the name outside
    // the parentheses is the member.
    explicit Recorder(std::string label = "R") : label(std::move(label)) {}
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override {
        calls.push_back(label + ".Update");
        // The entry is pushed before the hook runs, so it is kept even if the hook throws or
        // destroys something. An empty hook must be skipped, as calling it would throw.
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
    std::string label;
    std::function<void()> onUpdate;
};

// A type of its own, so that an execution order can be set for it alone, and one that inherits its
// Update without overriding it.
class Early : public Recorder {
public:
    Early() : Recorder("E") {}
};

// Per-phase overrides, as the frame loop picks them up when a component is added.
class LateOnly : public Behaviour {
public:
    void LateUpdate() override { calls.push_back("Late.LateUpdate"); }
};
class FixedOnly : public Behaviour {
public:
    void FixedUpdate() override { calls.push_back("Fixed.FixedUpdate"); }
};
// The override is private, which does not stop a virtual call made through the base class; the
// phase must still find it.
class PrivateUpdate : public Behaviour {
    void Update() override { calls.push_back("Private.Update"); }
};

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Engine engine;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(LifeCycle, CreationRunsAwakeEnableNowAndStartBeforeFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>("A");
    EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable"}));
    // Start is held back until the object's first frame, where it comes just before Update.
    engine.RunFrame();
    EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifeCycle, InactiveCreationDefersAwakeToFirstActivation) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<Recorder>("A");
    engine.RunFrames(2);
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable"}));
    // No frame has passed since the first activation, so Start is still due. Switching off and on
    // again repeats OnEnable but not Awake, and Start then runs once.
    go.SetActive(false);
    go.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifeCycle, DisabledBehaviourStillWakesButDoesNotEnable) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>("A");
    // Disabled before the first activation, so waking the object gives Awake only; OnEnable and
    // Start wait for the behaviour's own switch.
    r.SetEnabled(false);
    go.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(calls, (Calls{"A.Awake"}));
    r.SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifeCycle, DestroyingParentDisablesWholeTreeThenDestroysAtEndOfFrame) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.GetTransform());
    parent.AddComponent<Recorder>("P");
    child.AddComponent<Recorder>("C");
    engine.RunFrame();
    calls.clear();
    Ref<GameObject> childRef(child);
    Destroy(parent);
    // Marking calls nothing by itself; the end callbacks wait for the frame.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(childRef); // still answers until the end of the frame
    engine.RunFrame();
    // No Update after the mark; OnDisable for the tree first, then OnDestroy.
    EXPECT_EQ(calls, (Calls{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(LifeCycle, DestroyDuringUpdateStopsLaterUpdatesAndIsSafe) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    auto& ra = a.AddComponent<Recorder>("A");
    b.AddComponent<Recorder>("B");
    engine.RunFrame();
    calls.clear();
    // The hook both marks an object whose update is still to come and adds a new one, so the
    // update list changes while it is being walked.
    ra.onUpdate = [&] {
        Destroy(b);
        GameObject::Create("made during update").AddComponent<Recorder>("N");
    };
    engine.RunFrame();
    // B gets no Update although it is still alive during the phase. N wakes at once inside A's
    // update but has neither Start nor Update in this frame, and B ends only after the updates.
    EXPECT_EQ(calls, (Calls{"A.Update", "N.Awake", "N.OnEnable", "B.OnDisable", "B.OnDestroy"}));
    calls.clear();
    // Without this the next frame would mark b, which no longer exists, and create another N.
    ra.onUpdate = nullptr;
    engine.RunFrame();
    // N's Start comes ahead of every Update, even that of A, which was there first.
    EXPECT_EQ(calls, (Calls{"N.Start", "A.Update", "N.Update"}));
}

TEST_F(LifeCycle, DestroyImmediateInsideUpdateSkipsTheVictim) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    auto& ra = a.AddComponent<Recorder>("A");
    b.AddComponent<Recorder>("B");
    engine.RunFrame();
    calls.clear();
    // b ends inside this call, so its reference is dead afterwards and the hook may run for one
    // frame only.
    ra.onUpdate = [&] { DestroyImmediate(b); };
    engine.RunFrame();
    EXPECT_EQ(calls, (Calls{"A.Update", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(LifeCycle, DestroyAfterDelayUsesScaledTime) {
    auto& go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    // The delay falls between the two checks: 0.45 s is short of it, and 0.45 + 0.1 = 0.55 s is
    // past it.
    Destroy(go, 0.5);
    engine.RunFor(0.45);
    EXPECT_TRUE(ref);
    engine.RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifeCycle, DestroyingAComponentLeavesTheObject) {
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>("A");
    Ref<Recorder> ref(r);
    // The overload for a component ends just that one; the object keeps living and no longer finds
    // it.
    Destroy(r);
    engine.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go.IsAlive());
}

TEST_F(LifeCycle, ExecutionOrderSortsUpdatesAndSceneWake) {
    // Lower values run first. Set before the component is added, and cleared at the end of the
    // test.
    ExecutionOrder::Set<Early>(-100);
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>("A");
    go.AddComponent<Early>();
    // Lets Start pass, so the next frame holds nothing but updates.
    engine.RunFrame();
    calls.clear();
    engine.RunFrame();
    EXPECT_EQ(calls, (Calls{"E.Update", "A.Update"}));

    calls.clear();
    // A2 is added before the Early component, so the expected list can only come from the
    // execution order. Each component finishes Awake and OnEnable before the next one begins.
    auto prefab = Prefab::Make<Recorder>("Pair", [](GameObject& root) -> Recorder& {
        auto& r = root.AddComponent<Recorder>("A2");
        root.AddComponent<Early>();
        return r;
    });
    prefab.Instantiate();
    // Awake and OnEnable run during the call, in execution order.
    EXPECT_EQ(calls, (Calls{"E.Awake", "E.OnEnable", "A2.Awake", "A2.OnEnable"}));
    ExecutionOrder::Clear();
}

TEST_F(LifeCycle, PrefabAnswersItsRootTypeWithoutBuilding) {
    int built = 0;
    auto prefab = Prefab::Make<Early>("E", [&](GameObject& root) -> Early& {
        ++built;
        return root.AddComponent<Early>();
    });
    // The answer comes from the type given to Make, base classes included, and the counter below
    // shows that the builder was not run for it. Transform is refused although objects have one,
    // since it is not the declared root type.
    EXPECT_TRUE(prefab.Is<Early>());
    EXPECT_TRUE(prefab.Is<Recorder>());
    EXPECT_TRUE(prefab.Is<Behaviour>());
    EXPECT_FALSE(prefab.Is<Transform>());
    EXPECT_EQ(built, 0);
    auto& parent = GameObject::Create("parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    Early* e = prefab.InstantiateAs<Early>(&parent.GetTransform());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(e->GetTransform().Parent(), &parent.GetTransform());
    // The instance was never moved itself; the 5 comes from its parent, so Position() takes the
    // parent into account.
    EXPECT_FLOAT_EQ(e->GetTransform().Position().x, 5.0f);
}

TEST_F(LifeCycle, HandlesReadNullAfterDestruction) {
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>("A");
    Ref<Recorder> comp(r);
    Ref<GameObject> obj(go);
    // A handle converted to the base type follows the same object, so it must turn null together
    // with the other two.
    Ref<Behaviour> asBase(comp);
    EXPECT_EQ(comp.Get(), &r);
    DestroyImmediate(go);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(comp.Get(), nullptr);
}

TEST_F(LifeCycle, QueriesFollowHierarchyOrder) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root.GetTransform());
    auto& b = GameObject::Create("b", &root.GetTransform());
    auto& a1 = GameObject::Create("a1", &a.GetTransform());
    auto& rb = b.AddComponent<Recorder>("B");
    auto& ra1 = a1.AddComponent<Recorder>("A1");
    // B was added first, but a1 lies under a, which comes before b: the search goes down one
    // branch fully before it takes the next.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &ra1);
    EXPECT_EQ((root.GetComponentsInChildren<Recorder>()), (std::vector<Recorder*>{&ra1, &rb}));
    // This hides a1 as well, being below a. Queries pass over it from now on unless they are given
    // true to include inactive objects.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rb);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &ra1);
    // The search upwards begins at the object itself, so a1 finds its own component.
    EXPECT_EQ(a1.GetComponentInParent<Recorder>(true), &ra1);
    EXPECT_EQ(FindObjectOfType<Recorder>(), &rb);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    b.SetTag("MainCamera");
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), &b);
    // An exact query does not accept a derived type, so asking for the base class finds nothing.
    EXPECT_EQ(b.GetComponentExact<Behaviour>(), nullptr);
    EXPECT_EQ(b.GetComponentExact<Recorder>(), &rb);
}

TEST_F(LifeCycle, ThrowingCallbackIsLoggedAndOthersRun) {
    LogCapture log;
    auto& a = GameObject::Create("a");
    auto& ra = a.AddComponent<Recorder>("A");
    a.AddComponent<Recorder>("B");
    engine.RunFrame();
    calls.clear();
    // Both recorders sit on the same object, so the exception must not end the walk even for the
    // thrower's siblings. One frame gives one log entry.
    ra.onUpdate = [] { throw std::runtime_error("boom"); };
    engine.RunFrame();
    EXPECT_EQ(calls, (Calls{"A.Update", "B.Update"}));
    EXPECT_EQ(log.Count("boom"), 1);
}

TEST_F(LifeCycle, ObjectsDestroyedBeforeTheirFirstStartAreSkipped) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    auto& c = GameObject::Create("c");
    a.AddComponent<Recorder>("A");
    b.AddComponent<Recorder>("B");
    c.AddComponent<Recorder>("C");
    // B is ended while its Start is still due, so the waiting entry must be dropped, not called.
    DestroyImmediate(b);
    calls.clear();
    engine.RunFrame();
    // All the Starts come before the first Update, rather than each object running its pair in
    // turn.
    EXPECT_EQ(calls, (Calls{"A.Start", "C.Start", "A.Update", "C.Update"}));
}

TEST_F(LifeCycle, EachPhaseCallsTheBehavioursThatOverrideIt) {
    auto& go = GameObject::Create("a");
    go.AddComponent<LateOnly>();
    go.AddComponent<FixedOnly>();
    go.AddComponent<PrivateUpdate>();
    go.AddComponent<Early>(); // Update comes from its base class
    // Drops the Awake and OnEnable that adding the Early component has just recorded.
    calls.clear();
    engine.RunFrames(2); // the first fixed step (0.02 s) falls in the second frame
    // Only the Early component records a Start. The fixed step leads the second frame, ahead of
    // the updates, and LateUpdate closes each frame although its component was added first.
    EXPECT_EQ(calls, (Calls{"E.Start", "Private.Update", "E.Update", "Late.LateUpdate", "Fixed.FixedUpdate",
                            "Private.Update", "E.Update", "Late.LateUpdate"}));
}
