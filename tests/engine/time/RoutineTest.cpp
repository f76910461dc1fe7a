/*
 * Checks when routines and delayed calls run, counted in frames, and what ends them. A routine is
 * started on a behaviour, runs at once up to its first wait, and is then resumed by the engine's
 * frames; tests record the frame or the steps reached and compare them after a known number of
 * frames. The engine sits in a base fixture because the owning behaviour can only be created once
 * the engine exists. Local variables are shared with the routines by reference, so they have to
 * live as long as the routines that use them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// Owns the engine for the fixture above (members initialise in order).
class EngineFixture : public ::testing::Test {
protected:
    Engine engine;
};

class RoutineTiming : public EngineFixture {
protected:
    // Created by a member initialiser, which runs after the base class is complete; moving
    // `engine` into this class below it would create the object without an engine.
    Host& host = GameObject::Create("host").AddComponent<Host>();
};

// `seconds` is copied into the routine, but `frameResumed` remains a reference to the caller's
// variable, which must still exist when the wait ends.
Routine WaitThenMark(double seconds, long& frameResumed) {
    co_await WaitForSeconds{seconds};
    frameResumed = Time::FrameCount();
}

Routine RealWaitThenMark(double seconds, long& frameResumed) {
    co_await WaitForSecondsRealtime{seconds};
    frameResumed = Time::FrameCount();
}

} // namespace

TEST_F(RoutineTiming, SecondsWaitResumesOnFirstFrameThatReachedIt) {
    struct Case {
        double seconds;
        long startFrames; // frames run before starting
        // Counted as if the case began at frame 0, so it includes `startFrames`; the wait itself
        // is the difference, for example 18 - 3 = 15 frames.
        long expectedFrame;
    };
    // At 1/60 s a frame, 0.25 s is 15 frames after the start.
    for (Case c :
         {Case{0.25, 0, 15}, Case{0.25, 3, 18}, Case{0.5, 0, 30}, Case{0.01, 0, 1}, Case{0.0, 2, 3}}) {
        Engine::Current().RunFrames(static_cast<int>(c.startFrames));
        // All cases share one engine, so later ones start at a higher count and only the distance
        // from here can be compared.
        long start = Time::FrameCount();
        long resumed = -1;
        host.StartCoroutine(WaitThenMark(c.seconds, resumed));
        Engine::Current().RunFrames(60);
        // Waits of 0.01 s and 0 s both give 1: a wait shorter than a frame, or of no length, still
        // resumes in the next frame and not inside the start call.
        EXPECT_EQ(resumed - start, c.expectedFrame - c.startFrames) << "wait " << c.seconds;
    }
}

TEST_F(RoutineTiming, ScaledWaitNeverResumesAtTimeScaleZeroButRealTimeDoes) {
    long scaled = -1, real = -1;
    // Set before either routine starts, so no scaled time passes during the first two seconds.
    Time::SetTimeScale(0);
    host.StartCoroutine(WaitThenMark(0.25, scaled));
    host.StartCoroutine(RealWaitThenMark(0.25, real));
    engine.RunFor(2.0);
    EXPECT_EQ(scaled, -1);
    // Real time still moves by 1/60 s a frame here, so 0.25 s is reached in frame 15.
    EXPECT_EQ(real, 15);
    Time::SetTimeScale(1);
    // The scaled wait was held and not dropped. It still needs its whole 0.25 s, which 0.26 s just
    // covers.
    engine.RunFor(0.26);
    EXPECT_GT(scaled, 0);
}

TEST_F(RoutineTiming, StartRunsSynchronouslyToFirstWait) {
    std::vector<std::string> steps;
    // The captures live in the lambda object and not in the routine, so the lambda is kept in a
    // named variable that outlasts the waits. Calling a temporary one would leave the routine with
    // dangling captures after its first wait.
    auto routine = [&]() -> Routine {
        steps.push_back("a");
        co_await NextFrame{};
        steps.push_back("b");
        co_await WaitFrames{3};
        steps.push_back("c");
    };
    host.StartCoroutine(routine());
    // The first step has run although no frame has.
    EXPECT_EQ(steps, (std::vector<std::string>{"a"}));
    engine.RunFrame();
    EXPECT_EQ(steps.size(), 2u);
    // "b" came in frame 1 and waits three frames, so frames 2 and 3 add nothing and "c" comes in
    // frame 4.
    engine.RunFrames(2);
    EXPECT_EQ(steps.size(), 2u);
    engine.RunFrame();
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RoutineTiming, NestedRoutineResumesParentWhenItEnds) {
    std::vector<std::string> steps;
    auto child = [&]() -> Routine {
        steps.push_back("child start");
        co_await WaitFrames{2};
        steps.push_back("child end");
    };
    auto instant = [&]() -> Routine {
        steps.push_back("instant");
        co_return;
    };
    auto parent = [&]() -> Routine {
        // The child ends without waiting, so the parent goes on within the same start call, and no
        // frame is spent on it.
        co_await instant();
        steps.push_back("after instant");
        co_await child();
        steps.push_back("parent end " + std::to_string(Time::FrameCount()));
    };
    host.StartCoroutine(parent());
    EXPECT_EQ(steps, (std::vector<std::string>{"instant", "after instant", "child start"}));
    // The child resumes in frame 2 and its parent follows in that same frame, hence "parent end
    // 2". The third frame shows that nothing more is added.
    engine.RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"instant", "after instant", "child start", "child end",
                                               "parent end 2"}));
}

TEST_F(RoutineTiming, EndOfFrameWaitResumesInTheSameFrame) {
    long resumed = -1;
    auto routine = [&]() -> Routine {
        co_await WaitForEndOfFrame{};
        resumed = Time::FrameCount();
    };
    engine.RunFrame();
    host.StartCoroutine(routine());
    engine.RunFrame();
    // Started between frames 1 and 2, the routine resumes at the end of frame 2, the first one to
    // finish after the start.
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTiming, PredicateWaitIsCheckedOncePerFrame) {
    int checks = 0;
    bool open = false;
    bool done = false;
    auto routine = [&]() -> Routine {
        co_await WaitUntil{[&] {
            ++checks;
            return open;
        }};
        done = true;
    };
    host.StartCoroutine(routine());
    engine.RunFrames(5);
    // Five frames give five checks, so the start itself does not evaluate the predicate.
    EXPECT_EQ(checks, 5);
    open = true;
    engine.RunFrame();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTiming, RoutinesEndWhenOwnerIsDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(Host&)> act;
    };
    std::vector<Case> cases{
        {"disabled", [](Host& h) { h.SetEnabled(false); }},
        {"deactivated", [](Host& h) { h.GetGameObject().SetActive(false); }},
        {"destroyed", [](Host& h) { Destroy(h.GetGameObject()); }},
        {"stopped", [](Host& h) { h.StopAllCoroutines(); }},
    };
    for (auto& c : cases) {
        auto& owner = GameObject::Create(c.name).AddComponent<Host>();
        int ticks = 0;
        auto routine = [&]() -> Routine {
            // Never ends by itself, so a count that stops growing can only come from the action
            // under test.
            while (true) {
                ++ticks;
                co_await NextFrame{};
            }
        };
        RoutineHandle handle = owner.StartCoroutine(routine());
        engine.RunFrames(2);
        EXPECT_TRUE(handle.IsRunning()) << c.name;
        c.act(owner);
        // Gives the action one frame to take effect before the count is sampled; the three frames
        // after it must then add nothing.
        engine.RunFrame();
        int after = ticks;
        engine.RunFrames(3);
        EXPECT_EQ(ticks, after) << c.name;
        // The handle can still be asked after its owner is destroyed, and reports that the routine
        // is over.
        EXPECT_FALSE(handle.IsRunning()) << c.name;
    }
}

TEST_F(RoutineTiming, StartOnInactiveOwnerIsAnErrorAndExceptionEndsOnlyItsRoutine) {
    LogCapture log;
    auto& off = GameObject::Create("off");
    auto& idle = off.AddComponent<Host>();
    off.SetActive(false);
    bool ran = false;
    auto mark = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // A refused start still returns a handle, one that is not running, and not even the part
    // before the first wait is executed.
    EXPECT_FALSE(idle.StartCoroutine(mark()).IsRunning());
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Count("inactive"), 1);

    int survivor = 0;
    auto throws = [&]() -> Routine {
        // The wait moves the exception out of the start call and into a frame, where the engine
        // logs it and carries on.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    auto counts = [&]() -> Routine {
        for (;;) {
            ++survivor;
            co_await NextFrame{};
        }
    };
    host.StartCoroutine(throws());
    host.StartCoroutine(counts());
    engine.RunFrames(3);
    EXPECT_EQ(log.Count("routine broke"), 1);
    // One count from the start and one from each of three frames: the other routine misses no
    // turn, not even in the frame of the exception.
    EXPECT_EQ(survivor, 4);
}

TEST_F(RoutineTiming, InvokeIsCancelledByDestroy) {
    int calls = 0;
    auto& a = GameObject::Create("a").AddComponent<Host>();
    auto& b = GameObject::Create("b").AddComponent<Host>();
    a.Invoke([&] { ++calls; }, 0.1);
    // Adds 10 instead of 1 so that the total tells which call ran: 11 would mean both, 10 only the
    // cancelled one.
    b.Invoke([&] { calls += 10; }, 0.1);
    Destroy(b.GetGameObject());
    engine.RunFor(0.2);
    EXPECT_EQ(calls, 1);
}

namespace {
class StartsInAwake : public Behaviour {
public:
    int ticks = 0;
    // The first tick happens inside `Awake`, before `AddComponent` has returned to the caller, so
    // the test sees 1 before any frame and 3 after two.
    void Awake() override { StartCoroutine(Tick()); }
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};
} // namespace

TEST_F(RoutineTiming, AwakeCanStartRoutines) {
    auto& b = GameObject::Create("a").AddComponent<StartsInAwake>();
    EXPECT_EQ(b.ticks, 1);
    engine.RunFrames(2);
    EXPECT_EQ(b.ticks, 3);
}
