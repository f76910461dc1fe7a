// Routines stopped from inside the routines they wait on, and delayed calls cancelled in bulk.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Owner : public Behaviour {};

class RoutineStop : public ::testing::Test {
protected:
    Engine engine;
    Owner& owner = GameObject::Create("owner").AddComponent<Owner>();
    std::vector<std::string> steps;

    // The child runs `stop` in its first, synchronous run, which goes on to its end or to its first wait
    // (a running routine cannot be cut mid-statement).
    Routine Child(std::function<void()> stop, bool waits) {
        steps.push_back("child");
        stop();
        steps.push_back("child rest of run");
        if (waits) co_await NextFrame{};
        steps.push_back("child after wait");
    }
    Routine Parent(std::function<void()> stop, bool childWaits) {
        steps.push_back("parent");
        co_await Child(std::move(stop), childWaits);
        steps.push_back("parent after child");
    }
};

} // namespace

TEST_F(RoutineStop, NothingOfAParentStoppedByItsChildsFirstRunRunsAfterTheStop) {
    struct Case {
        const char* name;
        bool deactivate; // else StopAllCoroutines
        bool childWaits;
    };
    const Case cases[] = {{"StopAllCoroutines, child ends at once", false, false},
                          {"StopAllCoroutines, child waits", false, true},
                          {"owner deactivated, child ends at once", true, false},
                          {"owner deactivated, child waits", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        owner.GetGameObject().SetActive(true);
        bool deactivate = c.deactivate;
        owner.StartCoroutine(Parent(
            [this, deactivate] {
                if (deactivate)
                    owner.GetGameObject().SetActive(false);
                else
                    owner.StopAllCoroutines();
            },
            c.childWaits));
        engine.RunFrames(3);
        const std::vector<std::string> expected =
            c.childWaits
                ? std::vector<std::string>{"parent", "child", "child rest of run"}
                : std::vector<std::string>{"parent", "child", "child rest of run", "child after wait"};
        EXPECT_EQ(steps, expected);
    }
}

// The child holds no pointer into its parent's freed entry: under the sanitizer a dangling link is a
// read after free when the child ends.
TEST_F(RoutineStop, AChildThatStopsItsParentByHandleEndsWithIt) {
    for (int stopAfterFrames : {0, 1}) {
        SCOPED_TRACE(stopAfterFrames);
        steps.clear();
        RoutineHandle parentHandle;
        bool parentRunning = true;
        auto child = [&]() -> Routine {
            steps.push_back("child");
            if (stopAfterFrames > 0) co_await WaitFrames{stopAfterFrames};
            owner.StopCoroutine(parentHandle);
            parentRunning = parentHandle.IsRunning();
            parentHandle = RoutineHandle(); // the last reference to the parent's entry besides the scheduler
            steps.push_back("child stopped parent");
            co_await WaitFrames{2};
            steps.push_back("child after wait");
        };
        auto parent = [&]() -> Routine {
            co_await NextFrame{}; // so the handle is known before the child starts
            steps.push_back("parent");
            co_await child();
            steps.push_back("parent after child");
        };
        parentHandle = owner.StartCoroutine(parent());
        engine.RunFrames(5);
        EXPECT_FALSE(parentRunning);
        EXPECT_EQ(steps, (std::vector<std::string>{"parent", "child", "child stopped parent"}));
    }
}

TEST_F(RoutineStop, CancelInvokeCancelsEveryPendingCall) {
    int ran = 0;
    for (int i = 0; i < 100; ++i)
        owner.Invoke([&] { ++ran; }, 0.5 + 0.01 * i);
    owner.Invoke([&] { ran += 1000; }, 0.0);
    engine.RunFrames(2);
    EXPECT_EQ(ran, 1000);
    owner.CancelInvoke();
    engine.RunFor(3.0);
    EXPECT_EQ(ran, 1000);
    owner.Invoke([&] { ++ran; }, 0.1);
    engine.RunFor(0.2);
    EXPECT_EQ(ran, 1001) << "invokes after the cancel still run";
}

// Pending calls are listed aside by behaviour: a call that re-arms itself from inside keeps going, and a
// behaviour made after another was destroyed (perhaps in its memory) never runs the other's calls.
TEST_F(RoutineStop, InvokesBelongToTheirBehaviourAlone) {
    int ticks = 0;
    std::function<void()> tick = [&] {
        ++ticks;
        owner.Invoke(tick, 0.1);
    };
    owner.Invoke(tick, 0.1);
    engine.RunFor(0.55);
    EXPECT_GE(ticks, 4);
    owner.CancelInvoke();
    const int atCancel = ticks;
    engine.RunFor(0.5);
    EXPECT_EQ(ticks, atCancel);

    int stale = 0, fresh = 0;
    for (int i = 0; i < 8; ++i) {
        auto& doomed = GameObject::Create("doomed").AddComponent<Owner>();
        doomed.Invoke([&] { ++stale; }, 0.2);
        DestroyImmediate(doomed.GetGameObject());
        auto& made = GameObject::Create("made").AddComponent<Owner>();
        made.Invoke([&] { ++fresh; }, 0.1);
        made.CancelInvoke();
        made.Invoke([&] { ++fresh; }, 0.1);
    }
    engine.RunFor(0.5);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(fresh, 8);
}
