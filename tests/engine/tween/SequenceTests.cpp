/*
 * Checks sequences, which place tweens, intervals, callbacks and other sequences on one timeline
 * and drive them from a single clock. Each test builds a timeline, steps the fixture's manager by
 * hand in frames of 1/60 s, and compares the floats written by the parts and the notes in the log
 * with values worked out on paper. Frames advances by a number of frames, while ToFrame goes on to
 * a given frame of the test, so frame 15 stands for 0.25 s. Most tests build the whole timeline
 * before the first step, which makes test time and sequence time the same.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace engine::tweentest {
namespace {

// Adds two tween builders to the manual fixture. Both keep a reference to the target, so the float
// must stay alive for as long as the tween is stepped; the tests use locals and stop stepping
// before these go out of scope.
class SequenceTimeline : public ManualTweens {
public:
    // A linear 0 -> 1 tween of `target` that also counts its writes.
    Tween Part(float& target, float duration, int* writes = nullptr, float end = 1.0f) {
        // The getter supplies the start value, and it is read when the part is reached, not here.
        return tweens
            .To([&target] { return target; },
                [&target, writes](float v) {
                    target = v;
                    // The count tells a part that has not been reached from one that has just
                    // written its start value, since the float looks the same in both cases.
                    if (writes) ++*writes;
                },
                end, duration)
            .SetEase(Ease::Linear);
    }
    // Like Part, recording the tween's name in the log at each write.
    Tween Named(float& target, float duration, const std::string& name, float end = 1.0f) {
        // The name is captured by value, because the setter is called long after the argument has
        // gone.
        return tweens
            .To([&target] { return target; },
                [this, &target, name](float v) {
                    target = v;
                    log.push_back(name);
                },
                end, duration)
            .SetEase(Ease::Linear);
    }
};

// A tween inside a sequence plays when its sequence does, and takes no orders of its own.
TEST_F(SequenceTimeline, APartPlaysWithItsSequence) {
    float a = 0.0f;
    Tween part = Part(a, 1.0f);
    Sequence s = tweens.NewSequence().Append(part);
    Frames(3);
    EXPECT_TRUE(part.IsPlaying());
    s.Pause();
    EXPECT_FALSE(part.IsPlaying()) << "paused with its sequence";
    // Has no effect on a part, whether its sequence is paused or not: only the sequence's own Play
    // resumes it below.
    part.Play();
    EXPECT_FALSE(part.IsPlaying()) << "its sequence drives it";
    const float held = a;
    Frames(3);
    // Compared exactly, since a paused part must not be moved at all.
    EXPECT_EQ(a, held);
    s.Play();
    EXPECT_TRUE(part.IsPlaying());
    Frames(3);
    EXPECT_GT(a, held);
}

TEST_F(SequenceTimeline, AppendJoinInsertIntervalsAndCallbacksAtTheirTimes) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int aWrites = 0, cWrites = 0;
    Sequence s = tweens.NewSequence();
    // The joined and inserted parts both end at 0.75 s, inside the appended ones, so the closing
    // callback falls at 1.0 s and the duration stays 1 s.
    s.AppendInterval(0.5f)
        .Append(Part(a, 0.5f, &aWrites))        // 0.5 .. 1.0
        .Join(Part(b, 0.25f))                   // 0.5 .. 0.75
        .Insert(0.25f, Part(c, 0.5f, &cWrites)) // 0.25 .. 0.75
        .AppendCallback(Note("end"))            // 1.0
        .InsertCallback(0.25f, Note("quarter"));
    s.OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    // Frame 14 is 0.233 s, the last one before anything is due, so there must be no write at all,
    // not even of a start value.
    ToFrame(14);
    EXPECT_EQ(aWrites, 0);
    EXPECT_EQ(cWrites, 0);
    EXPECT_TRUE(log.empty());
    ToFrame(15); // 0.25 s
    // A start that falls exactly on a frame counts as reached in that frame: c gets one write at
    // progress 0, and the callback at the same time runs too.
    EXPECT_EQ(cWrites, 1);
    EXPECT_NEAR(c, 0.0f, 1e-4f);
    EXPECT_EQ(log, (Notes{"quarter"}));
    ToFrame(29);
    EXPECT_EQ(aWrites, 0) << "a waits for the interval before it";
    ToFrame(30); // 0.5 s
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    ToFrame(45);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    ToFrame(59);
    EXPECT_EQ(log, (Notes{"quarter"}));
    EXPECT_TRUE(s.IsActive());
    ToFrame(60);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // On the last frame the callback placed at the end runs before OnComplete, and only then is
    // the sequence gone.
    EXPECT_EQ(log, (Notes{"quarter", "end", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTimeline, PartsReadTheirStartValueWhenReached) {
    // The second part starts from where the first one left the value, not from its value at creation.
    Sequence s = tweens.NewSequence();
    // The first part takes the value to 1, so the second runs from 1 to 3 and is at 2 halfway, on
    // frame 45. Had it read 0 at creation, it would be at 1.5.
    s.Append(Part(value, 0.5f)).Append(Part(value, 0.5f, nullptr, 3.0f));
    ToFrame(45);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    ToFrame(60);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(SequenceTimeline, JoinStartsWithTheLastAppendedPartAfterItsDelay) {
    float hand = 1.0f, shadow = 0.25f;
    Sequence s = tweens.NewSequence();
    // The delay moves the start of hand to 0.2 s, and Join takes that delayed start, so both parts
    // run from 0.2 to 0.35 s. At 0.25 s they have done 0.05 / 0.15, one third.
    s.Append(Part(hand, 0.15f, nullptr, 0.0f).SetDelay(0.2f)).Join(Part(shadow, 0.15f, nullptr, 0.0f));
    ToFrame(11);
    EXPECT_FLOAT_EQ(shadow, 0.25f);
    EXPECT_FLOAT_EQ(hand, 1.0f);
    ToFrame(15); // 0.25 s: both 0.05 s in
    EXPECT_NEAR(hand, 1.0f - 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(shadow, 0.25f * (2.0f / 3.0f), 1e-4f);
    ToFrame(21); // 0.35 s
    EXPECT_FLOAT_EQ(hand, 0.0f);
    EXPECT_FLOAT_EQ(shadow, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTimeline, AJoinedPartsOwnDelayCountsFromTheJoinPoint) {
    // Grow 0.45 s; with it, move 1 s; with them, after 0.55 s, shrink for 0.3 s: gone at 0.85 s, ends at 1 s.
    float grow = 0.0f, move = 0.0f, shrink = 0.0f;
    Sequence s = tweens.NewSequence();
    // Join does not move the join point, so the delay of shrink counts from 0, where grow began,
    // and not from the end of move. The duration is that of the longest part, move.
    s.Append(Part(grow, 0.45f)).Join(Part(move, 1.0f)).Join(Part(shrink, 0.3f).SetDelay(0.55f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    ToFrame(33); // 0.55 s
    EXPECT_NEAR(shrink, 0.0f, 1e-4f);
    ToFrame(51); // 0.85 s
    EXPECT_FLOAT_EQ(shrink, 1.0f);
    EXPECT_NEAR(move, 0.85f, 1e-4f);
    ToFrame(60);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTimeline, PrependIntervalShiftsEverything) {
    Sequence s = tweens.NewSequence();
    // Called last, but it moves what is already placed: the part goes from 0 .. 0.25 to 0.25 ..
    // 0.5, and the callback from 0.25 to 0.5.
    s.Append(Part(value, 0.25f)).AppendCallback(Note("done")).PrependInterval(0.25f);
    ToFrame(15);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    EXPECT_TRUE(log.empty());
    ToFrame(30);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, (Notes{"done"}));
}

TEST_F(SequenceTimeline, EaseOverTheWholeTimelinePausesIncluded) {
    Sequence s = tweens.NewSequence();
    // This ease is set on the sequence and bends its clock; the part keeps its own linear ease
    // inside that clock.
    s.AppendInterval(0.5f).Append(Part(value, 0.5f)).SetEase(Ease::InQuad);
    ToFrame(30); // eased time 0.25 s: still in the pause
    EXPECT_FLOAT_EQ(value, 0.0f);
    ToFrame(45); // eased time 0.5625 s
    // 0.75 squared is 0.5625, which is 0.0625 s into a part of 0.5 s, hence 0.125.
    EXPECT_NEAR(value, 0.125f, 1e-4f);
    ToFrame(60);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(SequenceTimeline, RestartLoopsPutEveryPartBack) {
    float a = 0.0f, b = 0.0f;
    Sequence s = tweens.NewSequence();
    s.Append(Part(a, 0.25f)).Append(Part(b, 0.25f)).AppendCallback(Note("end")).SetLoops(2);
    s.OnStepComplete(Note("loop")).OnComplete(Note("complete"));
    // The frame that ends the first loop still shows that loop's end values; the jump back happens
    // in the next frame.
    ToFrame(30);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(log, (Notes{"end", "loop"}));
    ToFrame(31);
    // One frame into the second loop a is at (1/60) / 0.25 = 1/15, and b is back at 0 although its
    // turn has not come yet.
    EXPECT_NEAR(a, 1.0f / 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    ToFrame(60);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // Each pass runs its callbacks before its OnStepComplete, and the last pass adds OnComplete
    // after both.
    EXPECT_EQ(log, (Notes{"end", "loop", "end", "loop", "complete"}));
}

TEST_F(SequenceTimeline, YoyoLoopsPlayBackwardsInReverseOrder) {
    float a = 0.0f, b = 0.0f;
    Sequence s = tweens.NewSequence();
    // a ends at 0.205 s, between two frames, so a single step moves both parts.
    s.Append(Named(a, 0.205f, "a")).Append(Named(b, 0.295f, "b")).InsertCallback(0.1f, Note("mark"));
    s.SetLoops(2, LoopType::Yoyo);
    ToFrame(12);
    log.clear();
    ToFrame(13); // crosses 0.205 going forward
    EXPECT_EQ(log, (Notes{"a", "b"}));
    ToFrame(30);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    ToFrame(47);
    log.clear();
    // The way back starts at 0.5 s, so the border at 0.205 is met again at 1 - 0.205 = 0.795 s,
    // between frames 47 (0.783) and 48 (0.8).
    ToFrame(48); // crosses 0.205 going backward
    // Going backward, b must be put to its start before a begins to move; with a fixed creation
    // order this would read a, b.
    EXPECT_EQ(log, (Notes{"b", "a"}));
    EXPECT_FLOAT_EQ(b, 0.0f);
    // Clearing here leaves only the return pass in the log. The callback at 0.1 s is met again at
    // 0.9 s, which is frame 54.
    log.clear();
    ToFrame(60);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "mark"), 1) << "the callback runs again on the way back";
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTimeline, ALoopingPartInsideASequence) {
    // A wobble of five swings back and forth inside a sequence, after a 0.25 s grow.
    float grow = 0.0f, angle = 0.0f;
    int swings = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Part(grow, 0.25f))
        .Append(
            Part(angle, 0.25f, nullptr, 30.0f).SetLoops(5, LoopType::Yoyo).OnStepComplete([&] { ++swings; }));
    // 0.25 s of growing and five swings of 0.25 s each. The loops of a part count towards the
    // length of its sequence.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    ToFrame(30);
    EXPECT_FLOAT_EQ(angle, 30.0f);
    ToFrame(45);
    // The second swing has just ended, so the angle is back where it began.
    EXPECT_NEAR(angle, 0.0f, 1e-3f);
    ToFrame(90);
    EXPECT_FLOAT_EQ(angle, 30.0f); // an odd number of swings ends at the far side
    EXPECT_EQ(swings, 5);
}

TEST_F(SequenceTimeline, ZeroLengthPartsApplyAtTheFirstStep) {
    // Pause 0, an instant change, then the callback that clears the busy flag.
    bool busy = true;
    Sequence s = tweens.NewSequence();
    // Building applies nothing, even with a length of 0. The first step then runs through all
    // three entries in order and ends the sequence.
    s.AppendInterval(0.0f).Append(Part(value, 0.0f)).AppendCallback([&] { busy = false; });
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(busy);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(busy);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTimeline, DelayedFadeThenCallback) {
    // A 2 s pause, a 0.5 s fade, a callback: no change for 2 s, full at 2.5 s, the flag clears then.
    float alpha = 0.0f;
    bool appearing = true;
    Sequence s = tweens.NewSequence();
    s.AppendInterval(2.0f).Append(Part(alpha, 0.5f)).AppendCallback([&] { appearing = false; });
    ToFrame(120);
    EXPECT_NEAR(alpha, 0.0f, 1e-4f);
    ToFrame(135);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    // One frame before the end, at 2.483 s: the callback must not come early.
    ToFrame(149);
    EXPECT_TRUE(appearing);
    ToFrame(150);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_FALSE(appearing);
}

TEST_F(SequenceTimeline, NestedSequence) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Sequence inner = tweens.NewSequence();
    inner.Append(Part(a, 0.25f)).Append(Part(b, 0.25f)).AppendCallback(Note("inner end"));
    Sequence outer = tweens.NewSequence();
    // The nested sequence takes 0.5 s like any other part, so c runs from 0.5 to 0.75 s.
    outer.Append(inner).Append(Part(c, 0.25f)).OnComplete(Note("outer end"));
    ToFrame(30);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_NEAR(c, 0.0f, 1e-4f);
    // The inner callback runs at its own time, on the same frame on which c begins.
    EXPECT_EQ(log, (Notes{"inner end"}));
    ToFrame(45);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(log, (Notes{"inner end", "outer end"}));
    // A nested sequence ends together with the one that holds it.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTimeline, KillWithoutAndWithCompletion) {
    // Both passes use the same manager, so the log is cleared and the floats are new each time.
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill completing" : "kill");
        float a = 0.0f, b = 0.0f;
        log.clear();
        Sequence s = tweens.NewSequence();
        s.Append(Part(a, 0.5f))
            .AppendCallback(Note("half"))
            .Append(Part(b, 0.5f))
            .AppendCallback(Note("end"));
        s.OnComplete(Note("complete")).OnKill(Note("kill"));
        Frames(15);
        // At 0.25 s a is halfway and no callback has been reached. Completing runs the rest of the
        // timeline, so both callbacks come in order before OnComplete and OnKill; a plain kill
        // leaves the values as they are and runs only OnKill.
        s.Kill(complete);
        if (complete) {
            EXPECT_FLOAT_EQ(a, 1.0f);
            EXPECT_FLOAT_EQ(b, 1.0f);
            EXPECT_EQ(log, (Notes{"half", "end", "complete", "kill"}));
        } else {
            EXPECT_NEAR(a, 0.5f, 1e-4f);
            EXPECT_FLOAT_EQ(b, 0.0f);
            EXPECT_EQ(log, (Notes{"kill"}));
        }
        Frames(60);
        EXPECT_EQ(log.size(), complete ? 4u : 1u) << "nothing runs after the kill";
    }
}

TEST_F(SequenceTimeline, KillByIdStopsTheSequenceAndEverythingInIt) {
    float a = 0.0f;
    Tween part = Part(a, 1.0f);
    Sequence s = tweens.NewSequence();
    s.Append(part).SetId(42);
    Frames(30);
    // The part ends as well but is not counted: the result is the number of tweens and sequences
    // that carry the id.
    EXPECT_EQ(tweens.KillById(42), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(part.IsActive());
    const float stopped = a;
    Frames(30);
    EXPECT_FLOAT_EQ(a, stopped);
}

TEST_F(SequenceTimeline, WhatCannotBeAdded) {
    // A refused call throws nothing and leaves only a message, so the test reads the log.
    LogCapture captured;
    Tween started = Value(1.0f, 1.0f);
    Frames(1);
    Sequence s = tweens.NewSequence();
    s.Append(started);
    EXPECT_EQ(captured.Count("a tween that has already started"), 1);

    float a = 0.0f, b = 0.0f;
    Tween part = Part(a, 0.25f);
    Sequence other = tweens.NewSequence();
    other.Append(part);
    s.Append(part);
    EXPECT_EQ(captured.Count("a tween that is already in a sequence"), 1);

    // A part may not loop forever inside a sequence: it plays once.
    s.Append(Part(b, 0.25f).SetLoops(-1));
    EXPECT_EQ(captured.Count("cannot loop forever"), 1);
    // Only b counts, and with a single loop. The two refused tweens have taken up no time in s.
    EXPECT_FLOAT_EQ(s.Duration(), 0.25f);

    // Parts are fixed once placed, and driven by their sequence.
    part.SetDelay(1.0f);
    EXPECT_EQ(captured.Count("cannot change the delay of a tween inside a sequence"), 1);
    // Refused with a message: ending one part alone is left to the sequence that drives it.
    part.Kill();
    EXPECT_EQ(captured.Count("its sequence drives it"), 1);
    EXPECT_TRUE(part.IsActive());

    // One step is enough to start s, and from then on its timeline can no longer be extended.
    Frames(1);
    s.AppendInterval(1.0f);
    EXPECT_EQ(captured.Count("cannot add an interval once it has started"), 1);
}

} // namespace
} // namespace engine::tweentest
