// A tween whose target died is over, whichever way it is reached afterwards.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/NamedObject.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace engine::tweentest {
namespace {

class Target : public NamedObject {
public:
    Target() : NamedObject("target") {}
    float value = 0.0f;
};

using DeadTarget = ManualTweens;

// Every callback and the setter read the target, so calling one after its death reads freed memory.
TEST_F(DeadTarget, KillingOrCompletingByHandCallsNothingOfIt) {
    struct Case {
        const char* name;
        std::function<void(TweenManager&, Tween&, const void* target)> act;
    };
    const Case cases[] = {
        {"KillAll", [](TweenManager& m, Tween&, const void*) { m.KillAll(); }},
        {"KillAll completing", [](TweenManager& m, Tween&, const void*) { m.KillAll(true); }},
        {"KillByTarget", [](TweenManager& m, Tween&, const void* target) { m.KillByTargetAddress(target); }},
        {"KillById", [](TweenManager& m, Tween&, const void*) { m.KillById(TweenId("moving")); }},
        {"CompleteById", [](TweenManager& m, Tween&, const void*) { m.CompleteById(TweenId("moving")); }},
        {"Kill", [](TweenManager&, Tween& t, const void*) { t.Kill(); }},
        {"Kill completing", [](TweenManager&, Tween& t, const void*) { t.Kill(true); }},
        {"Complete", [](TweenManager&, Tween& t, const void*) { t.Complete(); }},
        {"Restart", [](TweenManager&, Tween& t, const void*) { t.Restart(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto target = std::make_unique<Target>();
        Target* raw = target.get();
        auto touch = [this, raw](const char* what) {
            return [this, raw, what] { log.push_back(what + raw->Name()); };
        };
        Tween t = tweens.To([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.0f, 1.0f)
                      .SetTarget(*raw)
                      .SetId(TweenId("moving"))
                      .OnUpdate(touch("update "))
                      .OnComplete(touch("complete "))
                      .OnKill(touch("kill "));
        bool ended = false;
        t.AddEndListener([&](bool completed) {
            ended = true;
            EXPECT_FALSE(completed);
        });
        Frames(2);
        log.clear();
        const void* address = t.Target();
        target.reset();
        EXPECT_FALSE(tweens.IsTweening(TweenId("moving"), true)) << "a dead target's tween is not counted";
        EXPECT_EQ(tweens.ActiveCount(), 0);
        c.act(tweens, t, address);
        EXPECT_TRUE(log.empty());
        Frames(1);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(ended) << "its awaiters hear the end by the next step";
        EXPECT_TRUE(t.IsDone());
        EXPECT_FALSE(t.IsActive());
    }
}

class Probe : public Behaviour {};

Routine AwaitTween(Tween tween, long& resumedInFrame) {
    co_await tween;
    resumedInFrame = Time::FrameCount();
}

TEST(DeadTargetInEngine, ARoutineAwaitingItResumesAfterTheNextTweenPhase) {
    Engine engine;
    auto& target = GameObject::Create("target");
    Probe& probe = GameObject::Create("probe").AddComponent<Probe>();
    bool called = false;
    Tween t = Tweens::To([&] { return target.GetTransform().LocalPosition().x; },
                         [&](float x) { target.GetTransform().SetLocalPosition(glm::vec3(x, 0.0f, 0.0f)); },
                         1.0f, 10.0f)
                  .SetTarget(target)
                  .OnKill([&] { called = true; });
    long resumed = -1;
    probe.StartCoroutine(AwaitTween(t, resumed));
    engine.RunFrames(3);
    Destroy(target);
    engine.RunFrame(); // frame 4 ends with the target gone
    Tweens::KillAll();
    engine.RunFrames(3);
    EXPECT_FALSE(called);
    // Ended in frame 5's tween phase; routines resume before tweens step, so in frame 6.
    EXPECT_EQ(resumed, 6);
}

// The transform shortcuts write their transform directly and learn of its end from the transform itself:
// after it goes nothing of the tween runs (a write would land in freed memory) and its end is heard.
TEST(DeadTargetInEngine, ATransformShortcutEndsSilentlyWithItsTransform) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
    };
    const Case cases[] = {
        {"TweenMove", [](Transform& t) { return TweenMove(t, glm::vec3(5.0f), 2.0f); }},
        {"TweenMoveX", [](Transform& t) { return TweenMoveX(t, 5.0f, 2.0f); }},
        {"TweenLocalMove", [](Transform& t) { return TweenLocalMove(t, glm::vec3(5.0f), 2.0f); }},
        {"TweenLocalMoveY", [](Transform& t) { return TweenLocalMoveY(t, 5.0f, 2.0f); }},
        {"TweenScale", [](Transform& t) { return TweenScale(t, 3.0f, 2.0f); }},
        {"TweenScaleZ", [](Transform& t) { return TweenScaleZ(t, 3.0f, 2.0f); }},
        {"TweenRotateQuaternion",
         [](Transform& t) { return TweenRotateQuaternion(t, glm::quat(glm::vec3(0.0f, 1.0f, 0.0f)), 2.0f); }},
        {"TweenLocalRotateQuaternion",
         [](Transform& t) {
             return TweenLocalRotateQuaternion(t, glm::quat(glm::vec3(1.0f, 0.0f, 0.0f)), 2.0f);
         }},
        {"TweenRotate", [](Transform& t) { return TweenRotate(t, glm::vec3(0.0f, 90.0f, 0.0f), 2.0f); }},
        {"TweenRotate beyond 360",
         [](Transform& t) {
             return TweenRotate(t, glm::vec3(0.0f, 720.0f, 0.0f), 2.0f, RotateMode::FastBeyond360);
         }},
        {"TweenLocalRotate",
         [](Transform& t) { return TweenLocalRotate(t, glm::vec3(0.0f, 0.0f, 45.0f), 2.0f); }},
        {"TweenLocalRotate about its own axes",
         [](Transform& t) {
             return TweenLocalRotate(t, glm::vec3(30.0f, 0.0f, 0.0f), 2.0f, RotateMode::LocalAxisAdd);
         }},
        {"TweenPunchPosition", [](Transform& t) { return TweenPunchPosition(t, glm::vec3(1.0f), 2.0f); }},
        {"TweenPunchScale", [](Transform& t) { return TweenPunchScale(t, glm::vec3(0.5f), 2.0f); }},
        {"TweenPunchRotation",
         [](Transform& t) { return TweenPunchRotation(t, glm::vec3(0.0f, 0.0f, 30.0f), 2.0f); }},
        {"TweenShakePosition", [](Transform& t) { return TweenShakePosition(t, 2.0f, 1.0f); }},
        {"TweenShakeScale", [](Transform& t) { return TweenShakeScale(t, 2.0f, 0.5f); }},
        {"TweenShakeRotation", [](Transform& t) { return TweenShakeRotation(t, 2.0f, 30.0f); }},
    };
    for (bool immediately : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (immediately ? ", DestroyImmediate" : ", Destroy"));
            Engine engine;
            auto& parent = GameObject::Create("parent");
            auto& moved = GameObject::Create("moved", &parent.GetTransform());
            Transform& transform = moved.GetTransform();
            std::vector<std::string> calls;
            int ends = 0;
            Tween t = c.make(transform)
                          .SetLoops(-1, LoopType::Yoyo)
                          .OnUpdate([&] { calls.push_back("update"); })
                          .OnKill([&] { calls.push_back("kill"); });
            t.AddEndListener([&](bool completed) {
                ++ends;
                EXPECT_FALSE(completed);
            });
            engine.RunFrames(3);
            ASSERT_FALSE(calls.empty()) << "it ran while its transform lived";
            EXPECT_TRUE(TweenManager::Current().IsTweeningTarget(transform));
            calls.clear();
            // The parent's end takes the child's transform with it.
            if (immediately)
                DestroyImmediate(parent);
            else
                Destroy(parent);
            // A deferred end lets the frame's tween step run while the object still lives.
            engine.RunFrame();
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "kill"), 0);
            if (immediately) {
                EXPECT_TRUE(calls.empty());
            }
            EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
            calls.clear();
            engine.RunFrames(2);
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(ends, 1);
            EXPECT_FALSE(t.IsActive());
        }
    }
}

// Shortcuts with no callbacks take the short step. An earlier tween's setter destroys the objects of
// later ones in the middle of a step (one at once, one with its parent, one deferred): those are not
// stepped again (ASan sees any read of a freed transform) and end once; the others go on.
TEST(DeadTargetInEngine, AShortStepShortcutWhoseObjectGoesMidStepIsNotSteppedAgain) {
    Engine engine;
    auto& kept = GameObject::Create("kept");
    auto& gone = GameObject::Create("gone");
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.GetTransform());
    auto& deferred = GameObject::Create("deferred");
    int frame = 0;
    float ignored = 0.0f;
    Tweens::To([&] { return ignored; },
               [&](float v) {
                   ignored = v;
                   if (++frame != 4) return;
                   DestroyImmediate(gone);
                   DestroyImmediate(parent);
                   Destroy(deferred);
               },
               1.0f, 10.0f);
    std::vector<Tween> tweens;
    int ends = 0;
    for (GameObject* object : {&kept, &gone, &child, &deferred}) {
        tweens.push_back(TweenScale(object->GetTransform(), 3.0f, 2.0f).SetLoops(-1, LoopType::Yoyo));
        tweens.back().AddEndListener([&](bool completed) {
            EXPECT_FALSE(completed);
            ++ends;
        });
    }
    tweens.push_back(TweenMove(kept.GetTransform(), glm::vec3(4.0f), 2.0f));
    engine.RunFrames(3);
    const float before = kept.GetTransform().LocalScale().x;
    engine.RunFrames(5);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(tweens[0].IsActive());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(tweens[i].IsActive()) << i;
    EXPECT_GT(kept.GetTransform().LocalScale().x, before);
    EXPECT_GT(kept.GetTransform().Position().x, 0.0f);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 3);
}

// Several shortcuts on one transform: those that end first leave it, the rest end with it.
TEST(DeadTargetInEngine, TransformShortcutsEndedFirstLeaveTheirTransform) {
    Engine engine;
    auto& go = GameObject::Create("moved");
    Transform& transform = go.GetTransform();
    std::vector<Tween> tweens;
    for (int i = 0; i < 4; ++i)
        tweens.push_back(TweenLocalMoveX(transform, 10.0f + i, 1.0f).SetLoops(-1));
    int finished = 0;
    Tween shortOne = TweenScale(transform, 2.0f, 0.05f).OnComplete([&] { ++finished; });
    engine.RunFrames(2);
    tweens[1].Kill();
    tweens[3].Kill();
    engine.RunFrames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2.0f));
    // Handles dropped: the killed and completed tweens are freed while the transform lives on.
    shortOne = Tween();
    tweens[1] = Tween();
    tweens[3] = Tween();
    engine.RunFrame();
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 2);
    DestroyImmediate(go);
    engine.RunFrame();
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
    EXPECT_FALSE(tweens[0].IsActive());
    EXPECT_FALSE(tweens[2].IsActive());
}

// A transform keeps its first watcher in place of the block of extras until its world pose is read; the
// watchers must carry over into the block when it is made, whichever way round they came.
TEST(DeadTargetInEngine, WatchersCarryOverWhenTheWorldPoseIsFirstReadMidTween) {
    for (bool readBeforeFirstTween : {false, true}) {
        SCOPED_TRACE(readBeforeFirstTween ? "read before the first tween" : "read between the tweens");
        Engine engine;
        auto& parent = GameObject::Create("parent");
        auto& go = GameObject::Create("moved", &parent.GetTransform());
        Transform& transform = go.GetTransform();
        if (readBeforeFirstTween) transform.Position();
        Tween first = TweenLocalMoveX(transform, 10.0f, 1.0f).SetLoops(-1);
        engine.RunFrames(2);
        const glm::vec3 midway = transform.Position();
        EXPECT_GT(midway.x, 0.0f);
        Tween second = TweenScale(transform, 2.0f, 1.0f).SetLoops(-1);
        Tween third = TweenLocalMoveY(transform, 5.0f, 1.0f).SetLoops(-1);
        engine.RunFrames(2);
        EXPECT_GT(transform.Position().x, midway.x) << "the world pose follows the tween";
        first.Kill();
        engine.RunFrame();
        int ends = 0;
        for (Tween* t : {&second, &third})
            t->AddEndListener([&](bool) { ++ends; });
        DestroyImmediate(parent);
        engine.RunFrames(2);
        EXPECT_EQ(ends, 2);
        EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
    }
}

// A sequence holding a transform shortcut ends with the transform, like one holding a targeted tween.
TEST(DeadTargetInEngine, ASequenceHoldingATransformShortcutEndsWithTheTransform) {
    Engine engine;
    auto& go = GameObject::Create("moved");
    float other = 0.0f;
    bool sequenceUpdated = false;
    Sequence s = Tweens::NewSequence()
                     .Append(TweenLocalMoveX(go.GetTransform(), 4.0f, 1.0f))
                     .Append(Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f));
    s.OnUpdate([&] { sequenceUpdated = true; });
    engine.RunFrames(3);
    EXPECT_TRUE(sequenceUpdated);
    sequenceUpdated = false;
    DestroyImmediate(go);
    engine.RunFrames(3);
    EXPECT_FALSE(sequenceUpdated);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(other, 0.0f);
}

} // namespace
} // namespace engine::tweentest
