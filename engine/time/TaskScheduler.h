#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/time/Cancellation.h"

namespace engine {

// Resumes tasks whose frame-loop waits are over, in the routine phase (after routines). Owns every
// live task frame, so frames still suspended when the engine goes are destroyed with it.
class TaskScheduler : public EngineSubsystem {
public:
    struct Wait {
        std::coroutine_handle<> handle;
        std::function<bool()> ready;
        CancellationToken token;
        bool* cancelledFlag;
        long frame;
    };

    ~TaskScheduler() override;
    static TaskScheduler& Current() { return Engine::Current().Get<TaskScheduler>(); }

    void Suspend(Wait wait);
    void Run();

    void TrackFrame(std::coroutine_handle<> frame) { frames.insert(frame.address()); }
    void ForgetFrame(std::coroutine_handle<> frame) { frames.erase(frame.address()); }
    size_t LiveFrames() const { return frames.size(); }

private:
    std::vector<Wait> waits;
    std::unordered_set<void*> frames;
    bool tearingDown = false;
};

} // namespace engine
