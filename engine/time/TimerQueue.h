#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/time/Timers.h"

namespace engine {

// Backs Timers: delayed calls and posts from other threads, run in the routine phase.
class TimerQueue : public EngineSubsystem {
public:
    TimerId Add(double seconds, std::function<void()> fn, bool realtime);
    void Cancel(TimerId id);
    void Post(std::function<void()> fn);
    // Runs the main-thread posts, then every timer that is due, in order of being due then of adding.
    void Run();

private:
    struct Entry {
        TimerId id;
        double due;
        bool realtime;
        long frame;
        std::function<void()> fn;
    };
    std::vector<Entry> entries;
    std::vector<TimerId> cancelledWhileDue;
    bool running = false;
    TimerId nextId = 1;
    std::mutex postMutex;
    std::vector<std::function<void()>> posts;
};

} // namespace engine
