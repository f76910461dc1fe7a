#pragma once

#include <cstdint>
#include <functional>

namespace engine {

using TimerId = uint64_t;

// Plain delayed calls, run on the main thread in the frame's routine phase. They are not tied to any
// object: a caller that may die first must check its own lifetime in the callback.
class Timers {
public:
    // Runs fn once, on the first frame whose time has reached now + seconds (scaled time, or real time
    // when realtime is set). A delay of 0 runs it in the next frame, never inside this call.
    static TimerId CallLater(double seconds, std::function<void()> fn, bool realtime = false);
    static TimerId CallNextFrame(std::function<void()> fn);
    static void Cancel(TimerId id);
    // Safe from any thread: fn runs on the main thread in the next frame's routine phase.
    static void PostToMainThread(std::function<void()> fn);
    // Forgets posts not yet run (a new engine starts clean).
    static void DropPendingPosts();
};

} // namespace engine
