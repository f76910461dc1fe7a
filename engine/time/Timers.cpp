/*
 * Queues delayed calls and calls posted from other threads, and runs them from TimerQueue::Run.
 * Run takes and calls the posts first, then splits the timers into due and waiting and calls the
 * due ones in order. Both post lists are guarded by mutexes; the timer list has no lock, so Add
 * and Cancel must stay on the thread that calls Run.
 */
#include "engine/time/Timers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/time/TimerQueue.h"

namespace engine {

namespace {
constexpr double kTimeTolerance = 1e-6;

// Posts may come from threads while no engine exists or while one is being replaced; they wait here
// and are handed to whichever engine runs next.
std::mutex& OrphanMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Orphans() {
    static std::vector<std::function<void()>> v;
    return v;
}

void RunSafely(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in delayed call: ") + e.what());
    } catch (...) {
        Log::Error("Exception in delayed call: unknown exception");
    }
}
} // namespace

TimerId TimerQueue::Add(double seconds, std::function<void()> fn, bool realtime) {
    TimerId id = nextId++;
    double now = realtime ? Time::UnscaledElapsed() : Time::Elapsed();
    // With the clock at 5.0, a delay of 0.25 is due from 5.249999, which absorbs small rounding
    // errors.
    entries.push_back({id, now + seconds - kTimeTolerance, realtime, Time::FrameCount(), std::move(fn)});
    return id;
}

void TimerQueue::Cancel(TimerId id) {
    for (auto& e : entries)
        if (e.id == id) e.fn = nullptr;
    // Due timers have already left `entries` while Run calls them, so the id is kept for Run to
    // check.
    if (running) cancelledWhileDue.push_back(id);
}

void TimerQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(postMutex);
    posts.push_back(std::move(fn));
}

void TimerQueue::Run() {
    std::vector<std::function<void()>> incoming;
    {
        // Swapping under the lock lets the posts run without it, so a post may call Post again;
        // that one waits for the next Run.
        std::lock_guard lock(postMutex);
        incoming.swap(posts);
    }
    {
        std::lock_guard lock(OrphanMutex());
        if (!Orphans().empty()) {
            incoming.insert(incoming.begin(), Orphans().begin(), Orphans().end());
            Orphans().clear();
        }
    }
    for (auto& fn : incoming)
        RunSafely(fn);

    long frame = Time::FrameCount();
    std::vector<Entry> due;
    std::vector<Entry> keep;
    for (auto& e : entries) {
        if (!e.fn) continue;
        double now = e.realtime ? Time::UnscaledElapsed() : Time::Elapsed();
        // A timer added in frame 10 waits for frame 11 even with a delay of 0, including one added
        // by a post that just ran.
        if (e.frame < frame && now >= e.due)
            due.push_back(std::move(e));
        else
            keep.push_back(std::move(e));
    }
    entries = std::move(keep);
    // Stable, so timers with equal due times keep the order they were added in.
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
    running = true;
    for (auto& e : due) {
        if (std::find(cancelledWhileDue.begin(), cancelledWhileDue.end(), e.id) != cancelledWhileDue.end())
            continue;
        RunSafely(e.fn);
    }
    running = false;
    cancelledWhileDue.clear();
}

TimerId Timers::CallLater(double seconds, std::function<void()> fn, bool realtime) {
    return Engine::Current().Get<TimerQueue>().Add(seconds, std::move(fn), realtime);
}

TimerId Timers::CallNextFrame(std::function<void()> fn) {
    // Unscaled time keeps this working while the time scale is 0; the frame check in Run makes 0
    // seconds mean a later frame.
    return CallLater(0, std::move(fn), true);
}

void Timers::Cancel(TimerId id) {
    if (Engine::Exists()) Engine::Current().Get<TimerQueue>().Cancel(id);
}

void Timers::DropPendingPosts() {
    std::lock_guard lock(OrphanMutex());
    Orphans().clear();
}

void Timers::PostToMainThread(std::function<void()> fn) {
    // Engine::Exists is only safe to read from the main thread; posts from elsewhere go through the
    // orphan list, which the next Run of the queue collects.
    std::lock_guard lock(OrphanMutex());
    Orphans().push_back(std::move(fn));
}

} // namespace engine
