/*
 * Runs coroutine tasks and timers against an Engine and checks what has happened after a known
 * number of frames. A coroutine runs up to its first suspending await as soon as it is called;
 * after that it goes on only while the test runs frames, so the tests alternate between changing
 * state and running frames. The coroutines are lambdas, whose captures live in the closure object
 * and not in the coroutine frame, so each closure is kept in a local that outlives its last
 * resume. The gtest fixture gives each test a new Engine.
 */
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

using namespace engine;

namespace {
class Tasks : public ::testing::Test {
protected:
    Engine engine;
};
} // namespace

TEST_F(Tasks, StartsEagerlyAndResumesAfterDelay) {
    std::vector<std::string> steps;
    auto run = [&]() -> Task<int> {
        steps.push_back("start");
        // With frames of 1/60 s, 0.25 s is 15 frames; the frame count stored on resuming proves
        // that the wait ended in frame 15 and not merely by then.
        co_await Delay(0.25);
        steps.push_back("after delay " + std::to_string(Time::FrameCount()));
        co_return 7;
    };
    Task<int> t = run();
    // No frame has run yet, so "start" can only come from the call itself.
    EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
    EXPECT_FALSE(t.IsDone());
    engine.RunFrames(15);
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 7);
    EXPECT_EQ(steps.back(), "after delay 15");
}

TEST_F(Tasks, AwaitingATaskChainsResultsAndFailures) {
    auto inner = [](bool fail) -> Task<int> {
        co_await DelayFrames(2);
        if (fail) throw std::runtime_error("inner failed");
        co_return 3;
    };
    std::string outcome;
    auto outer = [&](bool fail) -> Task<> {
        try {
            // An exception that ends the inner task is thrown again here, in the awaiting
            // coroutine, which is why the surrounding catch sees its message.
            int v = co_await inner(fail);
            outcome = "value " + std::to_string(v);
        } catch (const std::exception& e) {
            outcome = e.what();
        }
    };
    outer(false).Forget();
    // Two frames for the inner delay and one to spare, so the result does not depend on the outer
    // coroutine resuming in the same frame.
    engine.RunFrames(3);
    EXPECT_EQ(outcome, "value 3");
    outer(true).Forget();
    engine.RunFrames(3);
    EXPECT_EQ(outcome, "inner failed");
}

TEST_F(Tasks, CancellationBoundToDestructionEndsQuietly) {
    LogCapture log;
    auto& go = GameObject::Create("owner");
    bool after = false;
    bool cancelled = false;
    auto run = [&](CancellationToken token) -> Task<> {
        try {
            // The delay would need 60 frames and the test runs only 7, so only the token can end
            // this wait.
            co_await Delay(1.0, false, token);
            after = true;
        } catch (const OperationCanceledException&) {
            cancelled = true;
            // Rethrowing is what makes the task end as cancelled. If the exception were swallowed
            // here, the task would finish normally and IsCanceled would be false.
            throw;
        }
    };
    Task<> t = run(GetCancellationTokenOnDestroy(go));
    t.Forget();
    engine.RunFrames(5);
    Destroy(go);
    engine.RunFrames(2);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(after);
    EXPECT_TRUE(t.IsCanceled());
    // A forgotten task logs its failure, but cancellation does not count as one.
    EXPECT_EQ(log.Count("Exception"), 0);
}

TEST_F(Tasks, ForgottenFailureIsLogged) {
    LogCapture log;
    auto run = []() -> Task<> {
        // Suspending first moves the throw into a later frame, when the task has been forgotten
        // and no caller is left to catch it.
        co_await Yield();
        throw std::runtime_error("lost failure");
    };
    run().Forget();
    engine.RunFrames(2);
    EXPECT_EQ(log.Count("lost failure"), 1);
}

TEST_F(Tasks, WaitUntilAndSourceCancel) {
    bool open = false;
    CancellationTokenSource source;
    int resumed = 0;
    auto run = [&]() -> Task<> {
        co_await WaitUntilTask([&] { return open; });
        ++resumed;
        // The condition never holds, so cancelling the source is the only way out; the second
        // increment must then be skipped.
        co_await WaitUntilTask([] { return false; }, source.Token());
        ++resumed;
    };
    Task<> t = run();
    engine.RunFrames(3);
    EXPECT_EQ(resumed, 0);
    open = true;
    engine.RunFrame();
    EXPECT_EQ(resumed, 1);
    source.Cancel();
    engine.RunFrame();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(t.IsCanceled());
}

TEST_F(Tasks, PendingTasksAreDestroyedWithTheEngine) {
    // Runs under AddressSanitizer: a leaked frame would be reported.
    auto run = []() -> Task<> { co_await WaitUntilTask([] { return false; }); };
    // The wait never ends, so the coroutine is still suspended when the fixture destroys the
    // engine after the test body.
    run().Forget();
    engine.RunFrames(2);
}

TEST_F(Tasks, PostFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<bool> posted{false};
    std::thread::id ranOn;
    long ranFrame = -1;
    std::thread worker([&] {
        Timers::PostToMainThread([&] {
            ranOn = std::this_thread::get_id();
            ranFrame = Time::FrameCount();
        });
        posted = true;
    });
    // Joining first means the post has been made, and makes the plain read of ranFrame below free
    // of a data race. It must still be -1, because posting only queues the call.
    worker.join();
    ASSERT_TRUE(posted);
    EXPECT_EQ(ranFrame, -1);
    engine.RunFrame();
    EXPECT_EQ(ranOn, mainId);
    EXPECT_EQ(ranFrame, 1);
}

TEST_F(Tasks, TimersRunInOrderAndCanBeCancelled) {
    std::vector<int> order;
    Timers::CallLater(0.2, [&] { order.push_back(2); });
    Timers::CallLater(0.1, [&] { order.push_back(1); });
    TimerId cancelled = Timers::CallLater(0.1, [&] { order.push_back(99); });
    // Added last but due first. Sorted by due time the calls are 0 (next frame), 1 (0.1 s) and 2
    // (0.2 s); 99 was cancelled before any frame ran.
    Timers::CallNextFrame([&] { order.push_back(0); });
    Timers::Cancel(cancelled);
    engine.RunFor(0.3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(Tasks, EveryAwaiterOfATaskResumesInTheOrderItAwaited) {
    std::vector<std::string> steps;
    auto shared = [&](bool fail) -> Task<int> {
        co_await DelayFrames(2);
        if (fail) throw std::runtime_error("shared failed");
        co_return 5;
    };
    // Both parameters are taken by value because a coroutine copies them into its frame; a
    // reference to the temporary name would dangle after the first suspension.
    auto awaiter = [&](Task<int> task, std::string name) -> Task<> {
        try {
            int v = co_await task;
            steps.push_back(name + " " + std::to_string(v));
        } catch (const std::runtime_error& e) {
            steps.push_back(name + " " + e.what());
        }
    };
    for (bool fail : {false, true}) {
        steps.clear();
        // The body of shared runs once per pass; the three awaiters hold copies of one handle and
        // wait for the same result or the same exception.
        Task<int> t = shared(fail);
        Task<> a = awaiter(t, "a");
        Task<> b = awaiter(t, "b");
        Task<> c = awaiter(t, "c");
        engine.RunFrames(3);
        EXPECT_TRUE(a.IsDone());
        EXPECT_TRUE(b.IsDone());
        EXPECT_TRUE(c.IsDone());
        const std::string outcome = fail ? "shared failed" : "5";
        EXPECT_EQ(steps, (std::vector<std::string>{"a " + outcome, "b " + outcome, "c " + outcome}));
    }
}
