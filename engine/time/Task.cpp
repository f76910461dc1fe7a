/*
 * Parks suspended tasks in a list and resumes them from Run. An awaitable such as Delay packs its
 * condition into a predicate, await_suspend hands that to the scheduler with the coroutine handle,
 * and Run tests it in later frames. The destructor destroys the tracked frames that are still
 * left.
 */
#include "engine/time/Task.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {
void LogTaskFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        // Cancellation is an expected way for a task to end.
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in task: ") + e.what());
    } catch (...) {
        Log::Error("Exception in task: unknown exception");
    }
}
} // namespace detail

TaskScheduler::~TaskScheduler() {
    tearingDown = true;
    waits.clear();
    auto remaining = frames;
    frames.clear();
    for (void* address : remaining)
        std::coroutine_handle<>::from_address(address).destroy();
}

void TaskScheduler::Suspend(Wait wait) {
    wait.frame = Time::FrameCount();
    waits.push_back(std::move(wait));
}

void TaskScheduler::Run() {
    if (waits.empty()) return;
    long frame = Time::FrameCount();
    // Resumed tasks may call Suspend, which appends to `waits`; moving the list out keeps the
    // reference `w` valid.
    std::vector<Wait> current = std::move(waits);
    waits.clear();
    std::vector<Wait> keep;
    for (size_t i = 0; i < current.size(); ++i) {
        Wait& w = current[i];
        if (tearingDown) return;
        // Tested before the frame stamp, so a cancelled wait can resume even in the frame it
        // began. The flag is set before resume() because await_resume reads it to throw.
        if (w.token.IsCancellationRequested()) {
            *w.cancelledFlag = true;
            w.handle.resume();
            continue;
        }
        // A wait begun in frame 10 is kept during frame 10 and first tested in frame 11.
        if (w.frame >= frame) {
            keep.push_back(std::move(w));
            continue;
        }
        // Stays true when there is no predicate or it throws a std::exception, so the task
        // resumes.
        bool ready = true;
        try {
            ready = !w.ready || w.ready();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in task wait: ") + e.what());
        }
        if (ready)
            w.handle.resume();
        else
            keep.push_back(std::move(w));
    }
    // Waits begun during this run were appended to `waits`; they come after the older ones.
    keep.insert(keep.end(), std::make_move_iterator(waits.begin()), std::make_move_iterator(waits.end()));
    waits = std::move(keep);
}

void TaskWaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    TaskScheduler::Current().Suspend({h, std::move(ready), token, &cancelled, 0});
}

namespace {
constexpr double kTimeTolerance = 1e-6;
}

TaskWaitAwaiter Delay(double seconds, bool ignoreTimeScale, CancellationToken token) {
    if (ignoreTimeScale) {
        // Begun at 2.0, a delay of 0.5 is over from 2.499999, so a tiny rounding error in the
        // clock does not cost an extra frame.
        double until = Time::UnscaledElapsed() + seconds - kTimeTolerance;
        return {[until] { return Time::UnscaledElapsed() >= until; }, token};
    }
    double until = Time::Elapsed() + seconds - kTimeTolerance;
    return {[until] { return Time::Elapsed() >= until; }, token};
}

TaskWaitAwaiter DelayFrames(int frames, CancellationToken token) {
    // Zero or negative counts act as 1; from frame 10, a count of 3 is ready in frame 13.
    long until = Time::FrameCount() + std::max(1, frames);
    return {[until] { return Time::FrameCount() >= until; }, token};
}

TaskWaitAwaiter Yield(CancellationToken token) {
    return {nullptr, token};
}
TaskWaitAwaiter NextFrameTask(CancellationToken token) {
    return {nullptr, token};
}

TaskWaitAwaiter WaitUntilTask(std::function<bool()> predicate, CancellationToken token) {
    return {std::move(predicate), token};
}

TaskWaitAwaiter WaitWhileTask(std::function<bool()> predicate, CancellationToken token) {
    return {[p = std::move(predicate)] { return !p(); }, token};
}

} // namespace engine
