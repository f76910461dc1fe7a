/*
 * Steps tween managers by hand at a fixed 1/60 s and compares the resulting values, callback
 * counts and handle states with numbers worked out from each tween's settings. A tween gets a
 * getter and a setter over a local or fixture variable; a step moves its time on and writes
 * through the setter, and the test reads the variable back. Tests on the fixture share its manager
 * and its frame counter, so frame targets are absolute and can only go forward. Some table tests
 * build a manager for each case instead, so that one case's defaults and tweens can't reach the
 * next.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternions.h"

namespace engine::tweentest {
namespace {

using TweenTimeline = ManualTweens;

// One expected point on a tween's path. The frame is a running total compared with the fixture's
// counter, not a distance from the previous sample.
struct Sample {
    int frame;
    float value;
};

// Steps `tween`'s property through the samples (frames counted from the first step).
void ExpectSamples(ManualTweens& test, const float& property, const std::vector<Sample>& samples,
                   const char* what) {
    for (const Sample& s : samples) {
        // Steps can't be undone: if the target frame has already passed, the loop below does
        // nothing and the value would be compared at a later frame than the sample names.
        EXPECT_LE(test.framesRun, s.frame) << "samples must be in frame order";
        // Counts the steps in the fixture's own counter, so a later ToFrame() in the same test
        // carries on from here.
        while (test.framesRun < s.frame)
            test.tweens.Step(Frame, Frame), ++test.framesRun;
        EXPECT_NEAR(property, s.value, 2e-4f) << what << " at frame " << s.frame;
    }
}

TEST(TweenTimelineEases, SampledValuesOverOneSecond) {
    struct Case {
        const char* name;
        Ease ease; // Unset: no ease given, so the default applies
        float at15, at30, at45;
    };
    // 0 to 10 over 1 s at 1/60: frame 15 is t = 0.25, frame 30 t = 0.5, frame 45 t = 0.75.
    const Case cases[] = {
        {"linear", Ease::Linear, 2.5f, 5.0f, 7.5f},
        {"default (out-quad)", Ease::Unset, 4.375f, 7.5f, 9.375f},
        {"out-quad", Ease::OutQuad, 4.375f, 7.5f, 9.375f},
        {"in-out-sine", Ease::InOutSine, 1.464466f, 5.0f, 8.535534f},
        {"out-bounce", Ease::OutBounce, 4.7265625f, 7.65625f, 9.7265625f},
        {"out-back", Ease::OutBack, 8.174097f, 10.876975f, 10.641366f},
    };
    for (const Case& c : cases) {
        // A new manager per case starts with the built-in default ease, which the unset case
        // relies on.
        TweenManager tweens{TweenManager::ManualStepping{}};
        float v = 0.0f;
        Tween t = tweens.To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f);
        // The unset case makes no SetEase() call at all, so it checks what a newly made tween
        // carries. Passing Unset explicitly is covered by DefaultEaseIsOutQuadUntilChanged.
        if (c.ease != Ease::Unset) t.SetEase(c.ease);
        int frame = 0;
        auto to = [&](int f) {
            while (frame < f)
                tweens.Step(Frame, Frame), ++frame;
        };
        to(1);
        // With out-quad the progress is 1 - (59/60)^2, about 0.033, so the value is about 0.33
        // after one step. A first step that took no time would leave 0.
        EXPECT_NEAR(v, 10.0f * EvaluateEase(c.ease == Ease::Unset ? Ease::OutQuad : c.ease, 1.0f / 60.0f),
                    1e-4f)
            << c.name << ": the first step is one frame in";
        to(15);
        EXPECT_NEAR(v, c.at15, 2e-3f) << c.name;
        to(30);
        EXPECT_NEAR(v, c.at30, 2e-3f) << c.name;
        to(45);
        EXPECT_NEAR(v, c.at45, 2e-3f) << c.name;
        // One frame short of the end the tween must still be active. Together with the check at
        // frame 60, this pins completion to a single frame and catches a step too early or too
        // late.
        to(59);
        EXPECT_TRUE(t.IsActive()) << c.name;
        to(60);
        // Tighter than the samples above: the last write has to be the end value itself, not an
        // ease evaluated at a time that rounding left just beside 1.
        EXPECT_FLOAT_EQ(v, 10.0f) << c.name << ": lands exactly on the end value";
        EXPECT_FALSE(t.IsActive()) << c.name;
        // The handle still answers after the tween has ended, which lets a finished tween be told
        // from one that is merely inactive.
        EXPECT_TRUE(t.IsComplete()) << c.name;
    }
}

// The parameters of an ease reach the value: set on the tween, taken from the manager's default, or
// dropped again by a later ease without them.
TEST(TweenTimelineEases, ParametersShapeTheValue) {
    struct Case {
        const char* name;
        // Runs twice per case, before and after the tween is made, so it must be harmless when
        // repeated. Each case uses only the argument it needs.
        std::function<void(TweenManager&, Tween&)> setUp;
        Ease ease;
        float param1, param2;
    };
    // NaN marks a parameter that isn't given. It is also passed on to EvaluateEase() in that
    // sense, and has to be tested with isnan because NaN never compares equal.
    const float unset = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"overshoot", [](TweenManager&, Tween& t) { t.SetEase(Ease::OutBack, 3.0f); }, Ease::OutBack, 3.0f,
         unset},
        {"amplitude and period", [](TweenManager&, Tween& t) { t.SetEase(Ease::OutElastic, 2.0f, 0.5f); },
         Ease::OutElastic, 2.0f, 0.5f},
        {"manager default", [](TweenManager& m, Tween&) { m.SetDefaultEase(Ease::InBack, 4.0f); },
         Ease::InBack, 4.0f, unset},
        {"dropped by a plain ease",
         [](TweenManager&, Tween& t) { t.SetEase(Ease::OutBack, 3.0f).SetEase(Ease::OutBack); },
         Ease::OutBack, unset, unset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager tweens{TweenManager::ManualStepping{}};
        float v = 0.0f;
        // Before the tween is made (a default ease is taken then; an empty handle ignores the rest) and
        // after.
        Tween none;
        c.setUp(tweens, none);
        Tween t = tweens.To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f);
        c.setUp(tweens, t);
        // 30 of 60 frames, so the ease is read at progress 0.5.
        for (int frame = 0; frame < 30; ++frame)
            tweens.Step(Frame, Frame);
        EXPECT_NEAR(v, 10.0f * EvaluateEase(c.ease, 0.5f, c.param1, c.param2), 1e-3f);
        // Guards against a check that would pass with the parameters ignored. Out-back with
        // overshoot 3 gives 12.5 at half way, against about 10.88 for the plain ease. The case
        // that drops its parameters has nothing to tell apart and is skipped.
        if (!std::isnan(c.param1)) {
            EXPECT_GT(std::abs(v - 10.0f * EvaluateEase(c.ease, 0.5f)), 1e-2f) << "the parameters count";
        }
    }
}

TEST_F(TweenTimeline, DefaultEaseIsOutQuadUntilChanged) {
    EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
    tweens.SetDefaultEase(Ease::Linear);
    // Takes linear as its ease at creation, so 15 of 60 frames give 2.5; out-quad would give
    // 4.375. The returned handle can be dropped, since the manager keeps the tween running.
    Value(10.0f, 1.0f);
    ToFrame(15);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    // Unset on a tween also means the manager's default.
    float other = 0.0f;
    tweens.SetDefaultEase(Ease::InQuad);
    // Made at frame 15, so at frame 45 it is half way and in-quad gives 2.5. If the second
    // SetEase() were ignored, out-bounce would give about 7.66.
    Into(other, 10.0f, 1.0f).SetEase(Ease::OutBounce).SetEase(Ease::Unset);
    ToFrame(45);
    EXPECT_NEAR(other, 10.0f * 0.5f * 0.5f, 1e-3f); // in-quad half way through
    tweens.ResetDefaults();
    EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
}

TEST_F(TweenTimeline, LoopKinds) {
    // A frame on a loop boundary shows the end of the loop just played: restart reads 1 at frame
    // 30 and 1/30 at frame 31. Yoyo at frame 40 is 10 frames into its return, so 1 - 10/30 = 2/3.
    // Incremental starts each loop where the last one ended, so frame 45 reads 1 + 0.5.
    struct Case {
        const char* name;
        LoopType type;
        std::vector<Sample> samples;
    };
    // 0 to 1 in 0.5 s (30 frames), three loops, linear.
    const Case cases[] = {
        {"restart",
         LoopType::Restart,
         {{15, 0.5f}, {30, 1.0f}, {31, 1.0f / 30.0f}, {45, 0.5f}, {60, 1.0f}, {90, 1.0f}}},
        {"yoyo",
         LoopType::Yoyo,
         {{15, 0.5f}, {30, 1.0f}, {40, 2.0f / 3.0f}, {60, 0.0f}, {75, 0.5f}, {90, 1.0f}}},
        {"incremental", LoopType::Incremental, {{15, 0.5f}, {30, 1.0f}, {45, 1.5f}, {60, 2.0f}, {90, 3.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's manager, so the counter is reset to let each case's
        // samples count from its own first step. The previous case's tween ended at its frame 90
        // and no longer writes.
        framesRun = 0;
        float v = 0.0f;
        int steps = 0, completes = 0;
        Tween t = Into(v, 1.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        ExpectSamples(*this, v, c.samples, c.name);
        // The last loop counts too: it reports its own end as well as the completion of the whole
        // tween.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

// A tween with a callback takes the full step every frame; one without takes the short step inside a
// loop. Side by side, through loops of each kind, eases with and without a table, a delay, frames where
// scaled time stands, a pause and a time jump, they write the same value every frame (to a rounding: the
// short step multiplies by the inverse of the duration).
TEST_F(TweenTimeline, TheShortStepWritesWhatTheFullStepWrites) {
    struct Case {
        const char* name;
        LoopType type;
        Ease ease;
        float delay;
        bool unscaled;
    };
    const Case cases[] = {
        {"restart, out-quad", LoopType::Restart, Ease::OutQuad, 0.0f, false},
        {"yoyo, out-quad", LoopType::Yoyo, Ease::OutQuad, 0.0f, false},
        {"incremental, linear", LoopType::Incremental, Ease::Linear, 0.0f, false},
        {"yoyo, in-out-cubic, delayed", LoopType::Yoyo, Ease::InOutCubic, 0.3f, false},
        {"restart, out-back", LoopType::Restart, Ease::OutBack, 0.0f, false},
        {"yoyo, out-elastic, unscaled", LoopType::Yoyo, Ease::OutElastic, 0.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float shortStepped = 0.0f, fullStepped = 0.0f;
        int updates = 0;
        // Builds both tweens with the same settings, so the callback added afterwards is the only
        // difference. A loop of 0.37 s lasts 22.2 frames, so loop ends fall between frames and the
        // leftover time has to be carried over.
        auto make = [&](float& into) {
            return Into(into, 2.0f, 0.37f)
                .SetEase(c.ease)
                .SetLoops(7, c.type)
                .SetDelay(c.delay)
                .SetUpdate(c.unscaled);
        };
        Tween plain = make(shortStepped);
        // The callback is what puts this tween on the full step. Its count is checked at the end
        // to show that it really ran.
        Tween full = make(fullStepped).OnUpdate([&] { ++updates; });
        for (int frame = 0; frame < 240; ++frame) {
            if (frame == 100) plain.Pause(), full.Pause();
            if (frame == 110) plain.Play(), full.Play();
            // Scaled time stands for the last 20 of every 60 frames, so 160 of the 240 frames move
            // it. Seven loops take 2.59 s, or 155.4 frames, so scaled tweens without a delay also
            // go through their completion.
            const float scaled = (frame / 20) % 3 == 2 ? 0.0f : Frame;
            // A single step of 0.2 s, worth 12 normal frames and more than half a loop. Only the
            // unscaled case sees it.
            const float unscaled = frame == 150 ? 0.2f : Frame;
            tweens.Step(scaled, unscaled);
            // Asserts rather than expects, since after the first difference the remaining frames
            // would only repeat the failure.
            ASSERT_NEAR(shortStepped, fullStepped, 1e-5f) << "frame " << frame;
        }
        EXPECT_GT(updates, 50);
        EXPECT_EQ(plain.CompletedLoops(), full.CompletedLoops());
        EXPECT_EQ(plain.IsActive(), full.IsActive());
    }
}

TEST_F(TweenTimeline, YoyoPlaysTheEaseBackwards) {
    int loopsSeen = 0;
    Value(1.0f, 0.5f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++loopsSeen; });
    ToFrame(15);
    EXPECT_NEAR(value, 0.75f, 1e-4f); // out-quad at half way
    ToFrame(35);
    // 5 frames into the return: the mirror of 25 frames in.
    EXPECT_NEAR(value, EvaluateEase(Ease::OutQuad, 25.0f / 30.0f), 1e-4f);
    ToFrame(45);
    // Half way back must equal half way out. An ease restarted for the return would read 0.25
    // here.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    ToFrame(60);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(loopsSeen, 2);
}

TEST_F(TweenTimeline, InfiniteLoopsNeverComplete) {
    bool completed = false;
    // A loop count of -1 means endless. 600 frames are 10 s, which is 100 loops of 0.1 s.
    Tween t = Value(1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Frames(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(t.CompletedLoops(), 100);
    // Duration() counts the loops by default, so an endless tween has no finite length.
    EXPECT_TRUE(std::isinf(t.Duration()));
}

// Ten minutes of frames through a delay and thousands of loops: the time played is the sum of the frame
// steps, the loop count and the value follow it (a clock kept in single precision is seconds off by then).
TEST_F(TweenTimeline, TimeAcrossManyLoopsDoesNotDrift) {
    Tween t = Value(1.0f, 0.25f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(-1);
    double clock = 0.0;
    // The one frame beyond ten minutes matters: 36000 frames end exactly on a loop boundary, where
    // rounding could tip the floor below either way. One more puts the clock about 0.0167 s into
    // loop 2399.
    for (int frame = 0; frame < 36001; ++frame) {
        Frames(1);
        // Adds the float constant the manager is stepped with, not 1.0 / 60.0. The two differ by
        // about 1e-9, which over 36001 frames grows to about 3e-5, more than the 1e-6 allowed
        // below.
        clock += Frame;
    }
    const double played = clock - 0.5;
    const int loops = static_cast<int>(std::floor(played / 0.25));
    EXPECT_EQ(loops, 2398);
    EXPECT_EQ(t.CompletedLoops(), loops);
    const double inLoop = played - loops * 0.25;
    // Passing false leaves out the finished loops, giving the time within the current one.
    EXPECT_NEAR(t.Elapsed(false), inLoop, 1e-6);
    EXPECT_NEAR(value, inLoop / 0.25, 1e-5);
}

TEST_F(TweenTimeline, DelayHoldsTheValueThenStartsFromTheValueAtThatTime) {
    // Would be the start value if it were read at creation; frame 30 would then show 4 rather than
    // 2.
    value = 7.0f;
    int starts = 0;
    Tween t = Value(1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] { ++starts; });
    ToFrame(14);
    EXPECT_EQ(starts, 0);
    value = 3.0f; // changed during the delay: the tween starts from here
    // 0.25 s is 15 frames, so the delay is used up exactly here. The tween starts with no time
    // left over and writes its start value.
    ToFrame(15);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying()); // waiting and running both count as playing
    ToFrame(30);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    ToFrame(45);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTimeline, DelayIsNotRepeatedPerLoop) {
    Value(1.0f, 0.25f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2);
    ToFrame(29);
    EXPECT_FLOAT_EQ(value, 0.0f);
    ToFrame(30);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    ToFrame(45);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // One frame into the second loop of 15 frames. With the delay repeated, the value would not
    // have moved on yet.
    ToFrame(46);
    EXPECT_NEAR(value, 1.0f / 15.0f, 1e-4f);
}

TEST_F(TweenTimeline, RelativeAndFrom) {
    // Plain From() swaps the ends: 3 back to 2. The relative form adds 3 to the current value
    // first, so 5 to 2. From() with a value drops the 3 altogether and runs from that value back
    // to 2, so from 10 it is 6 half way.
    struct Case {
        const char* name;
        std::function<void(Tween&)> configure;
        float atCreation; // right after configuring, before any step
        float atFrame30;
        float atEnd;
    };
    // The property starts at 2; every tween is given 3 as its end value, 1 s, linear.
    const Case cases[] = {
        {"to", [](Tween&) {}, 2.0f, 2.5f, 3.0f},
        {"relative", [](Tween& t) { t.SetRelative(); }, 2.0f, 3.5f, 5.0f},
        {"from the end value", [](Tween& t) { t.From(); }, 3.0f, 2.5f, 2.0f},
        {"from, relative", [](Tween& t) { t.From(true); }, 5.0f, 3.5f, 2.0f},
        {"from a value", [](Tween& t) { t.From(10.0f); }, 10.0f, 6.0f, 2.0f},
        {"from a value, written at the first step", [](Tween& t) { t.From(10.0f, false); }, 2.0f, 6.0f, 2.0f},
        {"from a relative value", [](Tween& t) { t.From(4.0, true, true); }, 6.0f, 4.0f, 2.0f},
    };
    for (const Case& c : cases) {
        TweenManager local{TweenManager::ManualStepping{}};
        float v = 2.0f;
        Tween t = local.To([&] { return v; }, [&](float x) { v = x; }, 3.0f, 1.0f).SetEase(Ease::Linear);
        c.configure(t);
        // No step has run yet, so a changed value here was written by From() itself.
        EXPECT_FLOAT_EQ(v, c.atCreation) << c.name;
        for (int i = 0; i < 30; ++i)
            local.Step(Frame, Frame);
        EXPECT_NEAR(v, c.atFrame30, 1e-4f) << c.name;
        for (int i = 0; i < 30; ++i)
            local.Step(Frame, Frame);
        EXPECT_FLOAT_EQ(v, c.atEnd) << c.name;
    }
}

TEST_F(TweenTimeline, FromAfterStartIsRefused) {
    // Has to exist before the refused call, so that the message is caught and counted.
    LogCapture captured;
    Tween t = Value(1.0f, 1.0f);
    Frames(1);
    const float before = value;
    t.From(5.0f);
    // Compared without another step: an accepted From() would have written 5 at once.
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_EQ(captured.Count("From() must be set before the tween starts"), 1);
}

TEST_F(TweenTimeline, SpeedBasedWorksOutTheDurationFromTheDistance) {
    value = -8.0f;
    // Counting from -8 to 25 at 4 units per second takes 8.25 s.
    Tween t = Value(25.0f, 4.0f).SetSpeedBased().SetEase(Ease::Linear);
    // The distance depends on the start value, so the duration is asked for only after a step has
    // started the tween.
    Frames(1);
    EXPECT_FLOAT_EQ(t.Duration(), 8.25f);
    ToFrame(60);
    EXPECT_NEAR(value, -4.0f, 1e-3f);
    // 8.25 s is 495 frames, so the tween is still running one frame earlier.
    ToFrame(494);
    EXPECT_TRUE(t.IsActive());
    ToFrame(495);
    EXPECT_FLOAT_EQ(value, 25.0f);
    EXPECT_FALSE(t.IsActive());

    // Vectors go by their length: (0, 0) to (3, 4) at 5 per second is 1 s.
    glm::vec2 p(0.0f);
    Tween move = tweens.To([&] { return p; }, [&](const glm::vec2& v) { p = v; }, glm::vec2(3.0f, 4.0f), 5.0f)
                     .SetSpeedBased()
                     .SetEase(Ease::Linear);
    // Counts from frame 495, where the second tween was made, so half its length is reached now.
    Frames(30);
    EXPECT_NEAR(p.x, 1.5f, 1e-3f);
    EXPECT_NEAR(p.y, 2.0f, 1e-3f);
    Frames(30);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTimeline, ZeroLengthTweenAppliesAtTheFirstStepNotAtOnce) {
    value = 1.0f;
    bool completed = false;
    Value(512.0f, 0.0f).OnComplete([&] { completed = true; });
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(completed);
    // Values and callbacks wait for a step even when there is no time to play, which leaves room
    // to finish configuring the tween.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 512.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTimeline, ZeroLengthYoyoEndsWhereItStarted) {
    int steps = 0;
    Value(5.0f, 0.0f).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // Both loops fit into this one step, and each still reports its end. The second leads back to
    // the start, so the value ends at 0, not 5.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTimeline, UnscaledTweensRunWhileScaledTimeStands) {
    float scaled = 0.0f, unscaled = 0.0f;
    Into(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    Into(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(30, 0.0f, Frame);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    // Scaled time runs at double speed for 30 frames, which makes up the full second it missed
    // while it stood.
    Frames(30, 2.0f * Frame, Frame);
    EXPECT_FLOAT_EQ(scaled, 1.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTimeline, OtherValueTypes) {
    int count = 0;
    tweens.To([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).SetEase(Ease::Linear);

    Color color = Color::Red;
    tweens.To([&] { return color; }, [&](const Color& c) { color = c; }, Color(0.0f, 0.0f, 1.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);

    glm::vec3 v3(0.0f);
    tweens.To([&] { return v3; }, [&](const glm::vec3& v) { v3 = v; }, glm::vec3(2.0f, -4.0f, 6.0f), 1.0f)
        .SetEase(Ease::Linear);

    glm::vec4 v4(1.0f);
    tweens.To([&] { return v4; }, [&](const glm::vec4& v) { v4 = v; }, glm::vec4(0.0f), 1.0f)
        .SetEase(Ease::Linear);

    // 270 degrees about y is reached the short way: -90 degrees.
    glm::quat q = Quaternions::Identity;
    tweens
        .To([&] { return q; }, [&](const glm::quat& r) { q = r; }, Quaternions::Euler(0.0f, 270.0f, 0.0f),
            1.0f)
        .SetEase(Ease::Linear);

    Frames(15);
    EXPECT_EQ(count, 3); // 2.5 rounds away from zero
    Frames(15);
    EXPECT_EQ(count, 5);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(v3.y, -2.0f, 1e-4f);
    EXPECT_NEAR(v4.w, 0.5f, 1e-4f);
    // Half of the short way is -45 degrees; the long way would be at 135. The small angle
    // tolerance leaves room for rounding in the quaternion maths.
    EXPECT_NEAR(Quaternions::Angle(q, Quaternions::Euler(0.0f, -45.0f, 0.0f)), 0.0f, 0.05f);
    Frames(30);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(color, Color(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(Quaternions::Angle(q, Quaternions::Euler(0.0f, -90.0f, 0.0f)), 0.0f, 0.05f);
}

TEST_F(TweenTimeline, SnappingWritesWholeUnits) {
    glm::vec2 size(0.0f);
    tweens.To([&] { return size; }, [&](const glm::vec2& v) { size = v; }, glm::vec2(100.0f, 10.0f), 1.0f)
        .SetEase(Ease::Linear)
        .SetSnapping();
    // Each component is rounded by itself, to the nearest whole number rather than down: 100 *
    // 7/60 becomes 12.
    Frames(7);
    EXPECT_FLOAT_EQ(size.x, 12.0f); // 11.67
    EXPECT_FLOAT_EQ(size.y, 1.0f);  // 1.17
}

TEST_F(TweenTimeline, FloatTweenWithoutAProperty) {
    std::vector<float> seen;
    tweens.Float(1.0f, 0.0f, 0.05f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // Two steps more than the three frames that 0.05 s takes, to show that the setter isn't called
    // again after the end. The count also rules out a call at creation.
    Frames(5);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 2.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(seen[2], 0.0f);
}

TEST_F(TweenTimeline, CustomAndCurveEases) {
    float a = 0.0f, b = 0.0f;
    Into(a, 10.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Into(b, 10.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    Frames(30);
    EXPECT_NEAR(a, 1.25f, 1e-3f);
    EXPECT_NEAR(b, 10.0f, 1e-3f); // the curve doubles the progress
    // At the end the value still goes through the ease: the curve gives 2 there, so the tween
    // finishes at 20, past its end value of 10.
    Frames(30);
    EXPECT_NEAR(a, 10.0f, 1e-4f);
    EXPECT_NEAR(b, 20.0f, 1e-3f); // a curve need not end at 1
}

} // namespace
} // namespace engine::tweentest
