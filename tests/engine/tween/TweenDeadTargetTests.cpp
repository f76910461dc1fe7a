// A tween whose target died is over, whichever way it is reached afterwards.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Object.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace engine::tweentest {
namespace {

class Target : public Object {
public:
    Target() : Object("target") {}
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

} // namespace
} // namespace engine::tweentest
