/*
 * Steps tweens inside a running Engine and compares what they write with values worked out from
 * frames of 1/60 s, so a 0.5 s tween takes 30 frames. Time moves only when a test runs frames; a
 * tween made between them does nothing until the next one. Within a frame, routines resume and
 * Update runs before the tween phase, and LateUpdate follows it, which decides what each observer
 * sees and when. Fixture tests share one engine and one float, while the last tests build their
 * own engines to cover a change of engine and a task that awaits a tween.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "engine/core/Quaternions.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Runs given functions in its Update and LateUpdate, and records what it saw.
class Probe : public Behaviour {
public:
    // Either may stay unset. Calling an empty std::function throws std::bad_function_call, hence
    // the checks before both calls.
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// The tween is taken by value, so the suspended routine keeps its own handle. The frame number is
// written through a reference, so the caller's variable has to outlive the routine. It stays
// untouched until the tween ends, by completion or by a kill.
Routine AwaitTween(Tween tween, long& resumedInFrame) {
    co_await tween;
    resumedInFrame = Time::FrameCount();
}

// A fresh engine and a zero value for each test. The engine is a member, so it exists before a
// test body makes its first object or tween.
class TweenEngine : public ::testing::Test {
protected:
    Engine engine;
    float value = 0.0f;

    // Linear easing makes the value equal the elapsed share of the duration, so expectations can
    // be read off the frame count: end 1 over 1 s gives 0.5 after 30 frames. The default OutQuad
    // would already give 0.75 there. The getter and setter capture the fixture, which outlives the
    // frames a test runs.
    Tween Linear(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    Probe& MakeProbe() { return GameObject::Create("probe").AddComponent<Probe>(); }
};

TEST_F(TweenEngine, AStepRunsInEachFramesTweenPhase) {
    Linear(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f) << "nothing happens at creation";
    std::vector<float> inUpdate, inLateUpdate;
    Probe& probe = MakeProbe();
    probe.onUpdate = [&] { inUpdate.push_back(value); };
    probe.onLateUpdate = [&] { inLateUpdate.push_back(value); };
    engine.RunFrames(2);
    // Made between frames: the first step is in frame 1, one frame time in. Update runs before the tween
    // phase and LateUpdate after it.
    ASSERT_EQ(inUpdate.size(), 2u);
    EXPECT_FLOAT_EQ(inUpdate[0], 0.0f);
    EXPECT_NEAR(inLateUpdate[0], 1.0f / 60.0f, 1e-5f);
    // Frame 2's Update still sees what frame 1's tween phase wrote; the second step comes later in
    // the same frame.
    EXPECT_NEAR(inUpdate[1], 1.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(inLateUpdate[1], 2.0f / 60.0f, 1e-5f);
}

// A tween made during a frame takes its first step in that frame with no time gone, unlike one
// made between frames, whose first step is already one frame in.
TEST_F(TweenEngine, MadeInUpdateItStartsInThatFramesTweenPhaseAtItsStartValue) {
    Probe& probe = MakeProbe();
    float instant = 0.0f;
    Tween t;
    double madeAt = 0.0, completedAt = 0.0;
    bool started = false;
    probe.onUpdate = [&] {
        // Update keeps being called in later frames, so this check limits creation to frame 3.
        // Without it every frame would make another pair of tweens writing to the same two floats.
        if (Time::FrameCount() != 3) return;
        madeAt = Time::Elapsed();
        t = Linear(1.0f, 1.0f).OnStart([&] { started = true; }).OnComplete([&] {
            completedAt = Time::Elapsed();
        });
        Tweens::To([&] { return instant; }, [&](float v) { instant = v; }, 512.0f, 0.0f);
    };
    engine.RunFrames(3);
    EXPECT_TRUE(started);
    // Frame 3's tween phase has run and OnStart has fired, yet the value is still the start value.
    // Thirty more frames then give exactly half, and sixty bring the end.
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(instant, 512.0f) << "a zero-length tween made in Update applies in the same frame";
    engine.RunFrames(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    engine.RunFrames(30);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(completedAt - madeAt, 1.0, 1e-6) << "one second of game time after it was made";
}

TEST_F(TweenEngine, ScaledAndUnscaledTime) {
    float unscaled = 0.0f;
    Linear(1.0f, 1.0f);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // At scale 0 the 30 frames give the scaled tween no time, while the unscaled one gains 0.5 s.
    Time::SetTimeScale(0.0f);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    // At scale 2 the 15 frames count as 15 * 2 / 60 = 0.5 s for the scaled tween. The unscaled one
    // gains 0.25 s and goes from 0.5 to 0.75.
    Time::SetTimeScale(2.0f);
    engine.RunFrames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
}

TEST_F(TweenEngine, ARoutineWaitsForATweenToEndHoweverItEnds) {
    Probe& probe = MakeProbe();
    long completedFrame = 0, killedFrame = 0, resumedAfterComplete = 0, resumedAfterKill = 0;
    Tween completes = Linear(1.0f, 0.5f).OnComplete([&] { completedFrame = Time::FrameCount(); });
    float other = 0.0f;
    // Five seconds need 300 frames and the test runs 50, so only the kill can end this tween.
    Tween killed = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 5.0f);
    probe.StartCoroutine(AwaitTween(completes, resumedAfterComplete));
    probe.StartCoroutine(AwaitTween(killed, resumedAfterKill));
    engine.RunFrames(10);
    killed.Kill();
    // The kill falls between frames, so the count is still 10, and the routine resumes in frame 11
    // without waiting for another tween phase.
    killedFrame = Time::FrameCount();
    engine.RunFrames(40);
    EXPECT_EQ(completedFrame, 30);
    // Routines resume before the tween phase, so they see the end in the next frame.
    EXPECT_EQ(resumedAfterComplete, 31);
    EXPECT_EQ(resumedAfterKill, killedFrame + 1);
}

TEST_F(TweenEngine, TransformMovesRotatesAndScales) {
    Transform& t = GameObject::Create("box").GetTransform();
    t.SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    TweenMove(t, glm::vec3(3.0f, 2.0f, -1.0f), 0.5f).SetEase(Ease::Linear);
    TweenScale(t, 2.0f, 0.5f).SetEase(Ease::Linear);
    TweenLocalRotate(t, glm::vec3(0.0f, 0.0f, 270.0f), 0.5f).SetEase(Ease::Linear);
    engine.RunFrames(15);
    // Half way from (1, 2, 3) to (3, 2, -1) is (2, 2, 1), and from scale 1 to 2 it is 1.5.
    EXPECT_NEAR(t.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.Position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().y, 1.5f, 1e-4f);
    // 270 degrees about z the short way is -90: half way is -45.
    EXPECT_NEAR(Quaternions::Angle(t.LocalRotation(), Quaternions::Euler(0.0f, 0.0f, -45.0f)), 0.0f, 0.05f);
    engine.RunFrames(15);
    EXPECT_NEAR(t.Position().x, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);

    // One axis moves, the others stay where they are at each step.
    TweenLocalMoveY(t, 0.0f, 0.5f).SetEase(Ease::Linear);
    // The box has no parent, so its local position is its world position: y is half way from 2 to
    // 0, and x keeps the 3 that the earlier move left.
    engine.RunFrames(15);
    EXPECT_NEAR(t.LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().x, 3.0f, 1e-5f);
}

// The parent is shifted, turned and doubled in size, so world and local values differ and a
// shortcut that mixed them up would miss its goal. Moving world x from 10 to 4, for instance,
// takes 3 units along the child's local z axis: the quarter turn swaps the axes and the scale
// halves the 6.
TEST_F(TweenEngine, WorldAndLocalShortcutsUnderATurnedScaledParent) {
    auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-3f; };
    auto same = [](const glm::quat& a, const glm::quat& b) { return Quaternions::Angle(a, b) < 0.05f; };
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        std::function<bool(const Transform&)> reached;
    };
    const glm::quat turned = Quaternions::Euler(0.0f, 45.0f, 0.0f);
    const glm::quat tilted = Quaternions::Euler(0.0f, 0.0f, 30.0f);
    const Case cases[] = {
        {"move in the world",
         [](Transform& t) {
             return TweenMove(t, {0, 5, 0}, 0.5f);
         },
         [&](const Transform& t) {
             return near(t.Position(), {0, 5, 0});
         }},
        {"local move",
         [](Transform& t) {
             return TweenLocalMove(t, {1, 0, 0}, 0.5f);
         },
         [&](const Transform& t) {
             return near(t.LocalPosition(), {1, 0, 0});
         }},
        {"world x only", [](Transform& t) { return TweenMoveX(t, 4.0f, 0.5f); },
         [&](const Transform& t) {
             return near(t.Position(), {4, 0, 0});
         }},
        {"world y only", [](Transform& t) { return TweenMoveY(t, -2.0f, 0.5f); },
         [&](const Transform& t) {
             return near(t.Position(), {10, -2, 0});
         }},
        {"world z only", [](Transform& t) { return TweenMoveZ(t, 6.0f, 0.5f); },
         [&](const Transform& t) {
             return near(t.Position(), {10, 0, 6});
         }},
        {"local x only", [](Transform& t) { return TweenLocalMoveX(t, 2.0f, 0.5f); },
         [&](const Transform& t) {
             return near(t.LocalPosition(), {2, 0, 0});
         }},
        {"local z only", [](Transform& t) { return TweenLocalMoveZ(t, 3.0f, 0.5f); },
         [&](const Transform& t) {
             return near(t.LocalPosition(), {0, 0, 3});
         }},
        {"world rotation",
         [](Transform& t) {
             return TweenRotate(t, {0, 0, 0}, 0.5f);
         },
         [&](const Transform& t) { return same(t.Rotation(), Quaternions::Identity); }},
        {"world rotation by quaternion", [&](Transform& t) { return TweenRotateQuaternion(t, tilted, 0.5f); },
         [&](const Transform& t) { return same(t.Rotation(), tilted); }},
        {"local rotation by quaternion",
         [&](Transform& t) { return TweenLocalRotateQuaternion(t, turned, 0.5f); },
         [&](const Transform& t) { return same(t.LocalRotation(), turned); }},
        {"one scale axis", [](Transform& t) { return TweenScaleX(t, 3.0f, 0.5f); },
         [&](const Transform& t) {
             return near(t.LocalScale(), {3, 1, 1});
         }},
        {"other scale axes",
         [](Transform& t) {
             // This tween runs unobserved beside the returned one. Only the z tween gets the
             // linear ease and the update callback, but both last 0.5 s, so both have arrived when
             // the goal is checked.
             TweenScaleY(t, 0.5f, 0.5f);
             return TweenScaleZ(t, 4.0f, 0.5f);
         },
         [&](const Transform& t) {
             return near(t.LocalScale(), {1, 0.5f, 4});
         }},
        {"rotation punch springs back",
         [](Transform& t) {
             return TweenPunchRotation(t, {0, 40, 0}, 0.5f);
         },
         [&](const Transform& t) { return same(t.LocalRotation(), Quaternions::Identity); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& parent = GameObject::Create("parent").GetTransform();
        parent.SetPosition({10, 0, 0});
        parent.SetEulerAngles({0, 90, 0});
        parent.SetLocalScale(glm::vec3(2.0f));
        Transform& t = GameObject::Create("child").GetTransform();
        // Passing false keeps the child's local values, so it takes on the parent's pose: world
        // position (10, 0, 0), the parent's rotation and local scale 1. The single-axis goals and
        // the movement check below rely on this start.
        t.SetParent(&parent, false);
        const glm::vec3 worldBefore = t.Position();
        bool moved = false;
        // Records whether position, rotation or scale left its start in some step. The rotation
        // punch needs this most: it ends where it began, so its goal would be met even if nothing
        // had run.
        c.make(t).SetEase(Ease::Linear).OnUpdate([&] {
            moved = moved || !near(t.Position(), worldBefore) || !same(t.Rotation(), parent.Rotation()) ||
                    !near(t.LocalScale(), glm::vec3(1.0f));
        });
        // Half a second is 30 frames; the extra one leaves room for rounding in the summed frame
        // times.
        engine.RunFrames(31);
        EXPECT_TRUE(moved);
        EXPECT_TRUE(c.reached(t));
    }
}

// A half turn ends in the same pose whichever way it goes, so the end can't tell the directions
// apart. The angle half way can: -180 passes -90, which is 270, and +180 passes 90. For 540 the
// half way point is 270.
TEST_F(TweenEngine, RelativeAndAxisRotationsTurnTheWayTheyAreTold) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        float halfWayZ; // local z angle (degrees, 0..360) half way through
    };
    const Case cases[] = {
        {"relative -180 about its own z",
         [](Transform& t) { return TweenLocalRotate(t, glm::vec3(0, 0, -180), 1.0f).SetRelative(); }, 270.0f},
        {"relative +180",
         [](Transform& t) { return TweenLocalRotate(t, glm::vec3(0, 0, 180), 1.0f).SetRelative(); }, 90.0f},
        {"beyond 360",
         [](Transform& t) {
             return TweenLocalRotate(t, glm::vec3(0, 0, 540), 1.0f, RotateMode::FastBeyond360);
         },
         270.0f},
        {"local axis add",
         [](Transform& t) {
             return TweenLocalRotate(t, glm::vec3(0, 0, -180), 1.0f, RotateMode::LocalAxisAdd);
         },
         270.0f},
    };
    for (const Case& c : cases) {
        Transform& t = GameObject::Create(c.name).GetTransform();
        c.make(t).SetEase(Ease::Linear);
        engine.RunFrames(30);
        EXPECT_NEAR(Quaternions::Angle(t.LocalRotation(), Quaternions::Euler(0.0f, 0.0f, c.halfWayZ)), 0.0f,
                    0.05f)
            << c.name;
        // Lets the one-second tween finish before the next case starts.
        engine.RunFrames(30);
    }
}

TEST_F(TweenEngine, PunchSpringsBackToWhereItStarted) {
    Transform& t = GameObject::Create("counter").GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    // Vibrato 0, elasticity 0: one bump out and back.
    TweenPunchScale(t, glm::vec3(0.3f), 0.3f, 0, 0.0f).SetEase(Ease::Linear);
    // Both start outside the range the scale can take, so the first frame replaces them.
    float largest = 0.0f, smallest = 10.0f;
    // The punch lasts 0.3 s, or 18 frames. These 17 watch the bump, and the last one, run
    // separately below, must land exactly on the start scale.
    for (int i = 0; i < 17; ++i) {
        engine.RunFrame();
        largest = std::max(largest, t.LocalScale().x);
        smallest = std::min(smallest, t.LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.3f, 0.01f);
    EXPECT_GE(smallest, 1.0f);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);

    // With swings, it passes the start on the far side (elasticity 1) and still ends on it.
    TweenPunchPosition(t, glm::vec3(0.0f, 10.0f, 0.0f), 0.2f, 10, 1.0f).SetEase(Ease::Linear);
    // Starts at the resting height, so only a swing below it can change this. The 12 frames cover
    // the whole 0.2 s.
    float lowest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        engine.RunFrame();
        lowest = std::min(lowest, t.LocalPosition().y);
    }
    EXPECT_LT(lowest, -1.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 0.0f);
}

TEST_F(TweenEngine, ASnappedPunchWritesWholeUnits) {
    Transform& t = GameObject::Create("marker").GetTransform();
    TweenPunchPosition(t, glm::vec3(0.0f, 10.0f, 0.0f), 0.2f, 10, 1.0f, true).SetEase(Ease::Linear);
    float highest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        engine.RunFrame();
        const float y = t.LocalPosition().y;
        EXPECT_FLOAT_EQ(y, std::round(y)) << "frame " << i;
        highest = std::max(highest, y);
    }
    // Without this, a punch rounded down to zero in each frame would pass the whole-number check.
    EXPECT_GE(highest, 5.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 0.0f);
}

TEST_F(TweenEngine, ShakeIsRepeatableWithASeedAndEndsOnTheStart) {
    auto run = [&](int seed) {
        // Seeding comes before the shake is made, so whatever it draws, at creation or in its
        // steps, follows from the seed. The 30 frames below cover the full 0.5 s, so one run's
        // shake is over before the next run seeds again.
        Random::InitState(seed);
        Transform& t = GameObject::Create("hand").GetTransform();
        t.SetLocalPosition(glm::vec3(5.0f, 5.0f, 0.0f));
        TweenShakePosition(t, 0.5f, glm::vec3(2.0f, 2.0f, 0.0f), 10, 90.0f, true);
        std::vector<glm::vec3> path;
        for (int i = 0; i < 30; ++i) {
            engine.RunFrame();
            path.push_back(t.LocalPosition());
        }
        return path;
    };
    const auto first = run(7);
    const auto again = run(7);
    const auto other = run(8);
    // Compared exactly, frame by frame: the same seed must give identical positions, not just
    // close ones.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    float furthest = 0.0f;
    for (const glm::vec3& p : first) {
        EXPECT_FLOAT_EQ(p.z, 0.0f) << "an axis with no strength stays still";
        furthest = std::max(furthest, glm::length(glm::vec2(p) - glm::vec2(5.0f)));
    }
    EXPECT_GT(furthest, 0.5f);
    // With strength 2 on both x and y, the farthest point is the corner (2, 2), at a distance of 2
    // * sqrt(2), about 2.83.
    EXPECT_LE(furthest, 2.0f * std::sqrt(2.0f) + 1e-4f);
    EXPECT_EQ(first.back(), glm::vec3(5.0f, 5.0f, 0.0f));
}

TEST_F(TweenEngine, ScaleShakeWobblesTheScaleAroundItsStartAndLeavesThePositionAlone) {
    Transform& t = GameObject::Create("badge").GetTransform();
    t.SetLocalPosition(glm::vec3(3.0f, 4.0f, 0.0f));
    t.SetLocalScale(glm::vec3(2.0f));
    TweenShakeScale(t, 0.5f, glm::vec3(0.5f, 0.5f, 0.0f), 10, 90.0f, true);
    float furthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame();
        EXPECT_EQ(t.LocalPosition(), glm::vec3(3.0f, 4.0f, 0.0f));
        EXPECT_FLOAT_EQ(t.LocalScale().z, 2.0f) << "an axis with no strength stays still";
        furthest = std::max(furthest, glm::length(glm::vec2(t.LocalScale()) - glm::vec2(2.0f)));
    }
    EXPECT_GT(furthest, 0.1f);
    // The same corner bound as for a position shake: 0.5 on two axes gives at most about 0.71 from
    // the start scale.
    EXPECT_LE(furthest, 0.5f * std::sqrt(2.0f) + 1e-4f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
}

TEST_F(TweenEngine, RotationShakeAboutTheScreenAxis) {
    Transform& t = GameObject::Create("hand").GetTransform();
    TweenShakeRotation(t, 1.0f, glm::vec3(0.0f, 0.0f, 30.0f), 4, 90.0f, true);
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        engine.RunFrame();
        const glm::vec3 e = Quaternions::EulerAngles(t.LocalRotation());
        // Angles come back as 0 to 360, so a slight negative tilt reads as nearly 360. Taking the
        // smaller of e and 360 - e gives the distance from zero: 350 counts as 10.
        EXPECT_NEAR(std::min(e.x, 360.0f - e.x), 0.0f, 1e-3f);
        widest = std::max(widest, std::min(e.z, 360.0f - e.z));
    }
    EXPECT_GT(widest, 5.0f);
    EXPECT_LE(widest, 30.0f + 1e-3f);
    EXPECT_NEAR(Quaternions::Angle(t.LocalRotation(), Quaternions::Identity), 0.0f, 1e-3f);
}

TEST_F(TweenEngine, KillingByTransformAndDestroyingItsObject) {
    GameObject& marker = GameObject::Create("marker");
    Transform& t = marker.GetTransform();
    bool killed = false, completed = false;
    TweenScale(t, 1.2f, 0.25f).OnKill([&] { killed = true; });
    // The result is the number of tweens killed. OnKill has already run when the call returns, as
    // the next check is made without running a frame.
    EXPECT_EQ(KillTweens(t), 1);
    EXPECT_TRUE(killed);

    Tween move = TweenMove(t, glm::vec3(10.0f), 1.0f).OnComplete([&] { completed = true; }).OnKill([&] {
        killed = true;
    });
    // The first kill set this flag and the move's OnKill sets the same one, so it has to be
    // cleared before the object goes.
    killed = false;
    engine.RunFrames(5);
    Destroy(marker);
    engine.RunFrame(); // destroyed at the end of this frame
    engine.RunFrame();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(killed) << "a tween on a destroyed object calls nothing";
    EXPECT_FALSE(completed);
}

TEST(TweenEngineReset, ANewEngineStartsWithNoTweens) {
    // Declared outside the block so that the handle outlives its engine and can still be asked
    // whether its tween is active.
    Tween old;
    {
        Engine first;
        // Declared after the engine, so it goes first at the end of the block. The tween still
        // refers to it then, so shutting the engine down must not call the getter or setter.
        float v = 0.0f;
        old = Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 10.0f);
        first.RunFrames(2);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());
    Engine second;
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    // A tween carried over from the first engine would be stepped here and write to a float that
    // no longer exists.
    second.RunFrames(2);
}

} // namespace
} // namespace engine

TEST(TweenAwaitFromTask, ATaskResumesAfterTheTweenCompletes) {
    engine::Engine engine;
    float value = 0.0f;
    long resumedAt = -1;
    // The lambda is a coroutine, and its captures live in the lambda object, not in the
    // coroutine's own state. Keeping it in a named variable keeps them valid after the first
    // suspension; calling a temporary would leave them dangling.
    auto run = [&]() -> engine::Task<> {
        engine::Tween t = engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
        co_await t;
        resumedAt = engine::Time::FrameCount();
    };
    run().Forget();
    // 0.45 s is short of the 0.5 s tween, so the task must still be waiting. The next call brings
    // the total to 0.65 s, past the end with frames to spare for the resume.
    engine.RunFor(0.45);
    EXPECT_EQ(resumedAt, -1);
    engine.RunFor(0.2);
    EXPECT_GT(resumedAt, 0);
    EXPECT_FLOAT_EQ(value, 1.0f);
}
