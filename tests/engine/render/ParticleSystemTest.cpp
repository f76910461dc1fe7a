/*
 * Drives particle systems through whole simulated frames and checks how many particles were
 * emitted, how many still live and which state the system reports. Sixty frames make one second,
 * so expected counts follow from rate times time. Emitting, playing and being alive are separate
 * states: a system can stop emitting while its last particles live on, and it counts as stopped
 * only when they are gone. Each test builds its system first, sets the main and emission values,
 * then plays it and steps the engine.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
protected:
    // Stopped, with play-on-awake off, so each test starts it itself.
    ParticleSystem& Make(const char* name = "dust", Transform* parent = nullptr) {
        auto& ps = GameObject::Create(name, parent).AddComponent<ParticleSystem>();
        // Has to be set before the first frame, because that is when play-on-awake takes effect.
        ps.Main().playOnAwake = false;
        return ps;
    }
    Engine engine;
};

} // namespace

TEST_F(Particles, EmitAddsAtOnceWithinTheCap) {
    auto& ps = Make();
    ps.Main().maxParticles = 20;
    ps.Emit(15);
    EXPECT_EQ(ps.ParticleCount(), 15);
    EXPECT_FALSE(ps.IsPlaying());
    // 15 + 15 would be 30, but the cap of 20 leaves room for 5. The emitted count holds the
    // particles really added, not those asked for.
    ps.Emit(15);
    EXPECT_EQ(ps.ParticleCount(), 20);
    EXPECT_EQ(ps.EmittedCount(), 20);
    // Zero and negative counts add nothing and do not lower the total.
    ps.Emit(0);
    ps.Emit(-3);
    EXPECT_EQ(ps.EmittedCount(), 20);
}

TEST_F(Particles, RateOverTimeAdvancesTheCountAndLifetimeEndsParticles) {
    auto& ps = Make();
    ps.Emission().rateOverTime = 10.0f;
    ps.Main().startLifetime = 0.5f;
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsEmitting());
    // The frame numbers are totals since Play, so the loop runs only the difference to the sample
    // before. At 10 a second, 30 frames give 5 particles; with a lifetime of half a second no more
    // than about 5 live at once, while the emitted total goes on to 20.
    struct Sample {
        int frames;
        long emitted;
        int alive;
    };
    int ran = 0;
    for (Sample s : {Sample{6, 1, 1}, Sample{30, 5, 5}, Sample{60, 10, 5}, Sample{120, 20, 5}}) {
        engine.RunFrames(s.frames - ran);
        ran = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_EQ(ps.EmittedCount(), s.emitted);
        // Births and deaths can fall on the same step, so the living count may be off by one.
        EXPECT_NEAR(ps.ParticleCount(), s.alive, 1);
    }

    // A changed rate takes effect from the next step; time scale slows it.
    ps.Emission().rateOverTime = 60.0f;
    Time::SetTimeScale(0.5f);
    engine.RunFrames(60);
    // At half time scale, 60 frames are half a second of game time: 60 a second for 0.5 s adds 30
    // to the 20 before.
    EXPECT_EQ(ps.EmittedCount(), 20 + 30);
}

TEST_F(Particles, StopLetsParticlesLiveOutAndClearEndsThem) {
    auto& ps = Make();
    ps.Main().startLifetime = 1.0f;
    ps.Emission().rateOverTime = 30.0f;
    ps.Play();
    engine.RunFrames(30);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_EQ(ps.ParticleCount(), 15);
    engine.RunFrames(45); // those of the first quarter second have lived their second
    // One particle is born every second frame, at frames 2, 4 and so on to 30. At frame 75 those
    // born by frame 15 have lived their 60 frames: 7 are gone, 8 remain.
    EXPECT_EQ(ps.ParticleCount(), 8);
    EXPECT_EQ(ps.EmittedCount(), 15);
    // Frame 105 is past frame 90, when the last one born ends.
    engine.RunFrames(30);
    EXPECT_TRUE(ps.IsStopped());

    ps.Play();
    engine.RunFrames(10);
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(Particles, PlayAndStopReachChildrenAndSkipInactiveOnes) {
    auto& root = Make("root");
    auto& child = Make("child", &root.GetTransform());
    auto& hidden = Make("hidden", &child.GetTransform());
    hidden.GetGameObject().SetActive(false);

    // The flag says whether children are included; here only the root itself starts.
    root.Play(false);
    EXPECT_TRUE(root.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    // The root is already playing, yet the call must still reach the child.
    root.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_FALSE(hidden.IsPlaying());
    root.Stop();
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());

    child.Play();
    root.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
}

TEST_F(Particles, NonLoopingSystemStopsEmittingAfterItsDuration) {
    auto& ps = Make();
    ps.Main().loop = false;
    ps.Main().duration = 0.5f;
    ps.Main().startLifetime = 0.25f;
    ps.Emission().rateOverTime = 20.0f;
    ps.Play();
    engine.RunFrames(30);
    // 20 a second for the duration of 0.5 s.
    EXPECT_EQ(ps.EmittedCount(), 10);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying()); // the last particles still live
    // The last particle is born at 0.5 s and lives 0.25 s, so it ends 15 frames on, well within
    // these 60.
    engine.RunFrames(60);
    EXPECT_EQ(ps.EmittedCount(), 10);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsStopped());
}

TEST_F(Particles, PlayOnAwakeStartsAtTheFirstStepUnlessTurnedOff) {
    auto& on = GameObject::Create("on").AddComponent<ParticleSystem>();
    auto& off = GameObject::Create("off").AddComponent<ParticleSystem>();
    off.Main().playOnAwake = false;
    auto& stopped = GameObject::Create("stopped").AddComponent<ParticleSystem>();
    // Stopping before the first step cancels the automatic start, though the flag itself is still
    // on.
    stopped.Stop();
    EXPECT_FALSE(on.IsPlaying());
    engine.RunFrame();
    EXPECT_TRUE(on.IsPlaying());
    EXPECT_FALSE(off.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying());

    // Deactivating clears; reactivating plays again.
    on.GetGameObject().SetActive(false);
    EXPECT_EQ(on.ParticleCount(), 0);
    EXPECT_FALSE(on.IsPlaying());
    on.GetGameObject().SetActive(true);
    // Reactivation also waits for a step before it plays.
    engine.RunFrame();
    EXPECT_TRUE(on.IsPlaying());
}

TEST_F(Particles, StopClearAndReplayKeepTheSettings) {
    auto& ps = Make("furnace");
    ps.Emission().rateOverTime = 200.0f;
    ps.Noise().strength = 4.0f;
    ps.Main().gravityModifier = -3.0f;
    ps.Play();
    engine.RunFrames(30);
    ps.Stop();
    ps.Clear();
    ps.GetGameObject().SetActive(false); // deactivating stops and clears as well
    ps.GetGameObject().SetActive(true);
    EXPECT_EQ(ps.Emission().rateOverTime, 200.0f);
    EXPECT_EQ(ps.Noise().strength, 4.0f);
    EXPECT_EQ(ps.Main().gravityModifier, -3.0f);
    // The replay is measured as a difference from here, since particles emitted before the stop
    // may still be in the total.
    long before = ps.EmittedCount();
    ps.Play();
    engine.RunFrames(30);
    // The kept rate still drives emission: 200 a second for half a second.
    EXPECT_NEAR(static_cast<double>(ps.EmittedCount() - before), 100.0, 1.0);
}
