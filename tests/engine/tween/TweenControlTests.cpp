/*
 * Checks how tweens are controlled from outside and how they end: by kill, completion, id, target,
 * a destroyed owner, an exception or the end of their manager. The tests make tweens with Value,
 * which moves the fixture's shared value, or with Into, which moves a given float, and then step
 * the manager by hand in frames of 1/60 s. They compare the written values, the notes left by
 * callbacks in the log and the state of the Tween handle. A handle does not keep its tween
 * running; it can still be asked and called after the tween has ended. Callbacks such as OnKill
 * and end listeners follow different rules, and several tests pin down that difference.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/NamedObject.h"

namespace engine::tweentest {
namespace {

using TweenControl = ManualTweens;

// An object whose death can be simulated both ways the engine ends objects: marked dead first (deferred
// destruction), or freed.
class Doomed : public NamedObject {
public:
    Doomed() : NamedObject("doomed") {}
    // The object stays in memory, so a test can tell a tween that respects the mark from one that
    // notices only freed objects.
    void MarkDestroyed() { MarkDead(); }
};

TEST_F(TweenControl, KillWithoutAndWithCompletion) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        bool complete;
        float valueAfter;
        Notes logAfter;
        bool isComplete;
    };
    // 0 to 10 over 1 s, linear, stopped 0.5 s in.
    const Case cases[] = {
        {"kill", 1, LoopType::Restart, false, 5.0f, {"kill"}, false},
        {"kill completing", 1, LoopType::Restart, true, 10.0f, {"complete", "kill"}, true},
        {"kill completing a yoyo", 2, LoopType::Yoyo, true, 0.0f, {"complete", "kill"}, true},
        {"kill completing an endless loop ends the loop",
         -1,
         LoopType::Restart,
         true,
         10.0f,
         {"complete", "kill"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and value belong to the fixture and are shared by all cases; value must be reset
        // because each tween reads its start from it.
        log.clear();
        value = 0.0f;
        Tween t = Value(10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete(Note("complete"))
                      .OnKill(Note("kill"));
        Frames(30);
        // Completing goes to where the last loop would end. For a yoyo of two loops that is the
        // start value 0, and for an endless loop, which has no last one, it is the end of a single
        // loop, 10.
        t.Kill(c.complete);
        EXPECT_NEAR(value, c.valueAfter, 1e-4f);
        EXPECT_EQ(log, c.logAfter);
        EXPECT_FALSE(t.IsActive());
        // IsDone holds after every kind of end; IsComplete tells completion from a plain kill.
        EXPECT_EQ(t.IsComplete(), c.isComplete);
        EXPECT_TRUE(t.IsDone());
        Frames(10);
        EXPECT_NEAR(value, c.valueAfter, 1e-4f) << "a killed tween writes nothing more";
        t.Kill(true); // a second kill does nothing
        EXPECT_EQ(log, c.logAfter);
    }
}

TEST_F(TweenControl, CompleteBeforeTheStartRunsOnStartFirst) {
    // After 5 frames the tween is still in its delay of 1 s, so OnStart has not run. Complete must
    // catch up on it, or OnComplete would come without a start.
    Tween t = Value(3.0f, 1.0f).SetDelay(1.0f).OnStart(Note("start")).OnComplete(Note("complete"));
    Frames(5);
    t.Complete();
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(log, (Notes{"start", "complete"}));
    EXPECT_FALSE(t.IsActive()) << "auto-kill applies after completing";
}

TEST_F(TweenControl, IdsOfEachKindMatchOnlyThemselves) {
    Doomed object;
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    Tween byInt = Into(a, 1.0f, 1.0f).SetId(5);
    Tween byText = Into(b, 1.0f, 1.0f).SetId("5");
    Tween byObject = Into(c, 1.0f, 1.0f).SetId(object);
    // The instance id is a plain number and so another kind of id than the object itself, although
    // both point to the same object.
    Tween byInstanceId = Into(d, 1.0f, 1.0f).SetId(object.GetInstanceID());
    Tween none = Into(e, 1.0f, 1.0f);

    EXPECT_EQ(tweens.KillById(5), 1);
    EXPECT_FALSE(byInt.IsActive());
    EXPECT_TRUE(byText.IsActive());
    // The id was set from a literal and is looked up with a std::string: texts match by content.
    EXPECT_EQ(tweens.KillById(std::string("5")), 1);
    EXPECT_FALSE(byText.IsActive());
    EXPECT_EQ(tweens.KillById(object), 1);
    EXPECT_FALSE(byObject.IsActive());
    EXPECT_TRUE(byInstanceId.IsActive());
    EXPECT_EQ(tweens.KillById(object.GetInstanceID()), 1);
    EXPECT_EQ(tweens.KillById(TweenId()), 0) << "no id matches nothing";
    EXPECT_TRUE(none.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenControl, KillByTargetAndCompleteById) {
    // Not an engine object: a target can be the address of something plain, which serves for
    // lookup only.
    struct Plain {
        float alpha = 0.0f;
    } image;
    Doomed group;
    Tween onImage = tweens.To([&] { return image.alpha; }, [&](float v) { image.alpha = v; }, 1.0f, 1.0f)
                        .SetTarget(image)
                        .OnKill(Note("image killed"));
    Tween onGroup = Value(1.0f, 1.0f).SetTarget(group);
    EXPECT_EQ(onImage.Target(), &image);
    EXPECT_EQ(tweens.KillByTarget(image), 1);
    EXPECT_FALSE(onImage.IsActive());
    EXPECT_TRUE(onGroup.IsActive());
    EXPECT_EQ(log, (Notes{"image killed"}));
    EXPECT_TRUE(tweens.IsTweeningTarget(group));

    // "Killed and completed": the counter jumps to its end value.
    float degrees = -8.0f;
    // The handle is dropped at once; the manager keeps the tween running, and the id is the only
    // way to reach it. After 10 frames of an 8 s tween the jump to 25 can only come from
    // CompleteById.
    Into(degrees, 25.0f, 8.0f).SetId("degree");
    Frames(10);
    EXPECT_EQ(tweens.CompleteById("degree"), 1);
    EXPECT_FLOAT_EQ(degrees, 25.0f);
    // The second argument includes paused tweens, so false means that the tween is gone and not
    // just stopped.
    EXPECT_FALSE(tweens.IsTweening("degree", true));
}

TEST_F(TweenControl, PauseAndPlay) {
    Tween t = Value(1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Frames(30);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    // 15 frames ran before the pause, so 45 of the 60 are left: still active after 44, done after
    // one more. The 30 paused frames count for nothing.
    Frames(44);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControl, TweensCreatedPausedWaitForPlayById) {
    float a = 0.0f, b = 0.0f, other = 0.0f;
    // Paused before the first step, so not even OnStart runs until the tween is played.
    Into(a, 1.0f, 0.5f).SetId("finish").OnStart(Note("a starts")).Pause();
    Into(b, 2.0f, 0.5f).SetId("finish").Pause();
    Into(other, 1.0f, 0.5f).SetId("other").Pause();
    Frames(30);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_TRUE(log.empty());
    // A paused tween does not count as tweening unless the second argument asks for it.
    EXPECT_FALSE(tweens.IsTweening("finish"));
    EXPECT_TRUE(tweens.IsTweening("finish", true));
    EXPECT_EQ(tweens.PlayById("finish"), 2);
    Frames(1);
    EXPECT_EQ(log, (Notes{"a starts"}));
    Frames(29);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FLOAT_EQ(other, 0.0f);
    EXPECT_EQ(tweens.PauseById("other"), 0) << "already paused";
}

TEST_F(TweenControl, PauseAllAndPlayAllCountOnlyTheTweensTheyChange) {
    float a = 0.0f, b = 0.0f;
    Into(a, 1.0f, 1.0f).SetEase(Ease::Linear);
    Into(b, 1.0f, 1.0f).SetEase(Ease::Linear).Pause();
    Frames(15);
    // Only a was running; b was paused already and is not counted.
    EXPECT_EQ(tweens.PauseAll(), 1);
    Frames(15);
    EXPECT_NEAR(a, 0.25f, 1e-4f);
    // Counts two, because PlayAll also wakes b, which had been paused on its own. From here a goes
    // on from 0.25 and b starts from 0.
    EXPECT_EQ(tweens.PlayAll(), 2);
    EXPECT_EQ(tweens.PlayAll(), 0) << "all playing already";
    Frames(15);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.25f, 1e-4f);
}

TEST_F(TweenControl, RestartAndRewindWithAutoKillOff) {
    // With auto-kill off the tween stays active after completing, which is what allows Rewind and
    // Restart later.
    Tween t = Value(1.0f, 0.25f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Note("complete"));
    Frames(15);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsDone());
    // Puts the start value back and leaves the tween paused, so the frames below change nothing.
    t.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    t.Restart();
    Frames(15);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // The second run completes again and calls OnComplete a second time.
    EXPECT_EQ(log, (Notes{"complete", "complete"}));
}

TEST_F(TweenControl, ConcurrentTweensStepInCreationOrder) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        Value(static_cast<float>(i + 1), 1.0f).OnUpdate([&order, i] { order.push_back(i); });
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // Three tweens on one property: the last made writes last.
    Frames(58);
    // All three end on this frame and write 1, 2 and 3 in that order, so the last one stays.
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenControl, TweensMadeDuringAStepWaitForTheNextStep) {
    float made = 0.0f;
    Tween later;
    Value(1.0f, 0.0f).OnComplete([&] {
        // A zero-length tween made inside the step does not apply in it.
        later = Into(made, 5.0f, 0.0f);
    });
    // The zero-length tween completes in this step, and its callback makes the other one in the
    // middle of the step.
    Frames(1);
    EXPECT_TRUE(later.IsActive());
    EXPECT_FLOAT_EQ(made, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(made, 5.0f);

    // One made in a callback gets a full frame at its first step.
    float second = 0.0f;
    bool once = false;
    Value(2.0f, 1.0f).OnUpdate([&] {
        // Without this check every frame would add another tween.
        if (once) return;
        once = true;
        Into(second, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    // The tween is made during the first frame and stepped in the second, which moves it by one
    // full frame: 1/60 of the way.
    Frames(2);
    EXPECT_NEAR(second, 1.0f / 60.0f, 1e-5f);
}

TEST_F(TweenControl, TweensKilledDuringAStepAreSkipped) {
    float later = 0.0f;
    int laterWrites = 0;
    Tween victim;
    // The handle is still empty when this is set up; it is filled below, before any step runs. As
    // victim is made later it is stepped later, so the kill reaches it before its first write.
    Value(1.0f, 1.0f).OnUpdate([&] { victim.Kill(); });
    victim = tweens
                 .To([&] { return later; },
                     [&](float v) {
                         later = v;
                         ++laterWrites;
                     },
                     1.0f, 1.0f)
                 .OnKill(Note("victim killed"));
    Frames(3);
    EXPECT_EQ(laterWrites, 0);
    // One note, although Kill is called in each of the three frames.
    EXPECT_EQ(log, (Notes{"victim killed"}));
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenControl, ACompletionCallbackMayReplaceItsOwnTweenById) {
    // A looping hint: each run ends by killing its own id and starting a fresh run with the same id.
    int runs = 0;
    // A named std::function, because the lambda has to pass itself on as the next OnComplete.
    std::function<void()> play = [&] {
        ++runs;
        // Finds nothing on the first call. Later it meets the very sequence whose completion
        // callback is running.
        tweens.KillById("hand");
        tweens.NewSequence().Append(Value(static_cast<float>(runs), 0.1f)).SetId("hand").OnComplete(play);
    };
    play();
    Frames(60);
    // A run of 0.1 s takes 6 frames, so 60 frames have room for about ten; asking for 9 leaves
    // some slack in the hand-over.
    EXPECT_GE(runs, 9);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenControl, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture captured;
    int updates = 0;
    Tween t = Value(1.0f, 0.1f).OnUpdate([&] {
        ++updates;
        throw std::runtime_error("boom");
    });
    Frames(6);
    // All 6 frames of the 0.1 s tween ran their update, so the first exception did not stop the
    // later ones.
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(captured.Count("Tween callback failed: boom"), 6);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenControl, ADestroyedTargetOrOwnerKillsTheTweenSilently) {
    struct Case {
        const char* name;
        bool link;   // SetLink rather than SetTarget
        bool marked; // marked dead but not yet freed
    };
    const Case cases[] = {{"target freed", false, false},
                          {"target marked dead", false, true},
                          {"owner freed", true, false},
                          {"owner marked dead", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto object = std::make_unique<Doomed>();
        int writes = 0;
        // Starts as true so that only a call of the listener with false can pass the last check.
        bool ended = false, endedCompleted = true;
        Tween t = tweens
                      .To([&] { return value; },
                          [&](float v) {
                              value = v;
                              ++writes;
                          },
                          1.0f, 1.0f)
                      .OnUpdate(Note("update"))
                      .OnComplete(Note("complete"))
                      .OnKill(Note("kill"));
        if (c.link)
            t.SetLink(*object);
        else
            t.SetTarget(*object);
        t.AddEndListener([&](bool completed) {
            ended = true;
            endedCompleted = completed;
        });
        Frames(2);
        EXPECT_EQ(writes, 2);
        if (c.marked)
            object->MarkDestroyed();
        else
            object.reset();
        // Removes the update notes of the first two frames, so that anything found later was
        // written after the object's death.
        log.clear();
        // The death is noticed in the next step, before the setter is called. Unlike after Kill,
        // OnKill stays silent, but end listeners are still told, so whoever waits for the tween
        // does not hang.
        Frames(1);
        EXPECT_EQ(writes, 2) << "no setter call";
        EXPECT_TRUE(log.empty()) << "no callbacks, not even OnKill";
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(t.IsDone()) << "a wait on it ends";
        EXPECT_TRUE(ended);
        EXPECT_FALSE(endedCompleted);
    }
}

TEST_F(TweenControl, ANewTargetReplacesTheOldOnesLife) {
    auto first = std::make_unique<Doomed>();
    Doomed second;
    Tween t = Value(1.0f, 1.0f).SetTarget(*first).SetTarget(second);
    // The second SetTarget has cut the tie to this object, so its end must not touch the tween.
    first.reset();
    Frames(2);
    EXPECT_TRUE(t.IsActive());
    // The cast gives the address of the Object base, which need not be the address of the whole
    // object.
    EXPECT_EQ(t.Target(), static_cast<const Object*>(&second));
}

TEST_F(TweenControl, ASequenceDiesWithAnyTargetInsideIt) {
    auto image = std::make_unique<Doomed>();
    float a = 0.0f, b = 0.0f;
    Sequence s = tweens.NewSequence();
    s.Append(Into(a, 1.0f, 0.25f))
        .Append(Into(b, 1.0f, 0.25f).SetTarget(*image))
        .AppendCallback(Note("callback"));
    s.OnComplete(Note("complete")).OnKill(Note("kill"));
    // Only 0.083 s in: the part whose target dies has not even begun, and still the whole sequence
    // ends without a callback.
    Frames(5);
    image.reset();
    Frames(60);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenControl, EndListenersHearHowTheTweenEnded) {
    std::vector<bool> heard;
    Tween completes = Value(1.0f, 0.05f);
    completes.AddEndListener([&](bool completed) { heard.push_back(completed); });
    Tween killed = Value(1.0f, 1.0f);
    killed.AddEndListener([&](bool completed) { heard.push_back(completed); });
    // 0.05 s is 3 frames, so the first tween completes here and its listener hears true; the
    // second hears false from the kill.
    Frames(3);
    killed.Kill();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // Listening to a tween that already ended hears it at once; so does an empty handle.
    completes.AddEndListener([&](bool completed) { heard.push_back(completed); });
    // An empty handle counts as done but not as completed, so the listener gets false.
    Tween().AddEndListener([&](bool completed) { heard.push_back(completed); });
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(Tween().IsDone());

    // With auto-kill off, completing is the end an awaiter hears; the later kill is not heard again.
    heard.clear();
    Tween kept = Value(1.0f, 0.05f).SetAutoKill(false);
    kept.AddEndListener([&](bool completed) { heard.push_back(completed); });
    Frames(3);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    kept.Kill();
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(TweenControl, AThrowingEndListenerIsLoggedAndTheOthersStillHear) {
    LogCapture captured;
    std::vector<bool> heard;
    Tween t = Value(1.0f, 0.05f);
    t.AddEndListener([](bool) { throw std::runtime_error("oops"); });
    // Not a std::exception, so there is no message to log and the general text is used instead.
    t.AddEndListener([](bool) { throw 7; });
    t.AddEndListener([&](bool completed) { heard.push_back(completed); });
    Frames(3);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_EQ(captured.Count("Tween end listener failed: oops"), 1);
    EXPECT_EQ(captured.Count("Tween end listener failed with an unknown exception"), 1);
}

TEST_F(TweenControl, HandlesOutliveTheirManager) {
    Tween t;
    bool called = false;
    {
        // A manager of its own, which ends with the block while the handle t lives on.
        TweenManager shortLived{TweenManager::ManualStepping{}};
        t = shortLived.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnKill([&] {
            called = true;
        });
        shortLived.Step(Frame, Frame);
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(called) << "a manager going away calls nothing";
    // With the manager gone these calls do nothing: no value is written and no callback runs.
    t.Kill(true);
    t.SetEase(Ease::Linear).Play();
    EXPECT_FALSE(called);
}

TEST_F(TweenControl, ASetterThatThrowsKillsOnlyItsTween) {
    LogCapture captured;
    float fine = 0.0f;
    // Unlike a failing callback, a failing setter ends its tween, since there is nothing left to
    // move. The message therefore appears once and not in each of the 30 frames.
    Tween broken =
        tweens.To([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
    Tween healthy = Into(fine, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(captured.Count("could not be read or written: gone"), 1);
    EXPECT_NEAR(fine, 0.5f, 1e-4f);
}

TEST_F(TweenControl, StepFromInsideAStepIsRefused) {
    LogCapture captured;
    // The manager is already stepping when this runs, so the inner call is turned down with a
    // message instead of stepping the list within itself.
    Value(1.0f, 1.0f).OnUpdate([&] { tweens.Step(Frame, Frame); });
    Frames(1);
    EXPECT_EQ(captured.Count("Step was called from inside a tween step"), 1);
}

TEST_F(TweenControl, CapacityIsOnlyAHint) {
    // Reserves less than the 400 tweens made below, which must all be accepted nevertheless.
    tweens.SetCapacity(250, 100);
    for (int i = 0; i < 400; ++i)
        Value(1.0f, 0.5f);
    Frames(1);
    EXPECT_EQ(tweens.ActiveCount(), 400);
    // With the frame before, that makes 31, one more than the 30 that 0.5 s needs.
    Frames(30);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

} // namespace
} // namespace engine::tweentest
