#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

struct RoutineEntry {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    std::weak_ptr<LifeToken> ownerLife;
    RoutineWait wait;
    long waitFrame = 0;
    bool running = false;
    bool finished = false;
    std::shared_ptr<RoutineEntry> child;
    RoutineEntry* parent = nullptr;
};

// Keeps every started routine and resumes them in the frame's routine and end-of-frame phases.
class RoutineScheduler : public EngineSubsystem {
public:
    ~RoutineScheduler() override;

    RoutineHandle Start(Behaviour& owner, Routine::Handle routine, RoutineEntry* parent = nullptr);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour& owner);
    void ResumeReady();
    void ResumeEndOfFrame();
    size_t Count() const { return entries.size(); }

    static RoutineScheduler& Current() { return Engine::Current().Get<RoutineScheduler>(); }

private:
    friend struct Routine::ChildAwaiter;
    // Runs the routine until its next wait; finishes it (and resumes a waiting parent) when it ends.
    void Resume(const std::shared_ptr<RoutineEntry>& entry);
    void Finish(RoutineEntry& entry);
    void StopEntry(RoutineEntry& entry);
    void Compact();

    std::vector<std::shared_ptr<RoutineEntry>> entries;
    bool dirty = false;
};

} // namespace engine
