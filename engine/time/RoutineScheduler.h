#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Routine.h"

namespace engine {

struct RoutineEntry : std::enable_shared_from_this<RoutineEntry> {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    WeakLife ownerLife;
    RoutineWait wait;
    long waitFrame = 0;
    bool running = false;
    bool finished = false;
    // The nested routine this one awaits, and the routine awaiting this one. Both are weak: the
    // scheduler's list owns every entry, and Link/Unlink are the only places the pair changes.
    std::weak_ptr<RoutineEntry> child;
    std::weak_ptr<RoutineEntry> parent;
};

// Keeps every started routine and resumes them in the frame's routine and end-of-frame phases.
//
// Nesting (`co_await child()` inside a routine): the child is linked to its parent before its first,
// synchronous run, so whatever happens in that run sees the pair. One rule decides what happens to the
// pair, however either side ends:
//  - Stopping a routine stops the routine it awaits, all the way down, and nothing of a stopped routine
//    runs after the stop: not the rest of its body, not the code after its own `co_await`.
//  - A child that ends by running to its end (or by throwing) resumes its parent at once, in the same
//    phase; while the parent is itself still inside the call that started the child, it simply goes on.
//  - A child stopped on its own counts as ended for its parent, which resumes in the next routine phase:
//    a stop never runs routine code.
class RoutineScheduler : public EngineSubsystem {
public:
    ~RoutineScheduler() override;

    RoutineHandle Start(Behaviour& owner, Routine::Handle routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour& owner);
    void ResumeReady();
    void ResumeEndOfFrame();
    size_t Count() const { return entries.size(); }

    static RoutineScheduler& Current() { return Engine::Current().Get<RoutineScheduler>(); }

private:
    friend struct Routine::ChildAwaiter;
    std::shared_ptr<RoutineEntry> Make(Behaviour& owner, Routine::Handle routine);
    // Makes `child` the routine `parent` awaits, then runs the child to its first wait. False when the
    // parent must not go on at once: the child still runs, or the parent was stopped meanwhile.
    bool StartChild(RoutineEntry& parent, Routine::Handle child);
    static void Link(RoutineEntry& parent, const std::shared_ptr<RoutineEntry>& child);
    // Cuts the entry from the routine awaiting it; returns that routine while it still waits on it.
    static std::shared_ptr<RoutineEntry> Unlink(RoutineEntry& child);
    // The one place a parent hears that the routine it awaited is over (see the rule above).
    void ChildEnded(const std::shared_ptr<RoutineEntry>& parent, bool ranToEnd);
    // Runs the routine until its next wait; finishes it (and resumes a waiting parent) when it ends.
    void Resume(const std::shared_ptr<RoutineEntry>& entry);
    void Finish(RoutineEntry& entry);
    void StopEntry(RoutineEntry& entry);
    void Compact();

    std::vector<std::shared_ptr<RoutineEntry>> entries;
    bool dirty = false;
};

} // namespace engine
