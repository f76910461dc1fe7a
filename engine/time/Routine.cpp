/*
 * Runs coroutines on behalf of behaviours. Each co_await stores a RoutineWait in the routine's
 * entry and suspends it; ResumeReady and ResumeEndOfFrame later test those waits and continue the
 * routine through Resume. A routine awaiting another is linked to it as parent and goes on when
 * the child ends. Once started, a coroutine frame belongs to its entry, and Finish or StopEntry
 * ends it; finished entries stay listed until Compact runs at the end of a pass.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Lets a wait end despite rounding in the clock: 0.5 seconds begun at 2.0 ends from 2.499999 on,
// so a reading of 2.4999999 does not cost another frame.
constexpr double kTimeTolerance = 1e-6;

void LogRoutineError(const std::exception_ptr& error, const Behaviour* owner) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in routine: ") + e.what(), owner);
    } catch (...) {
        Log::Error("Exception in routine: unknown exception", owner);
    }
}
} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void Routine::WaitAwaiter::await_suspend(Handle h) {
    RoutineEntry* entry = h.promise().entry;
    entry->wait = std::move(wait);
    // ResumeReady passes over waits begun in the current frame, so a predicate that is already
    // true still costs one frame.
    entry->waitFrame = Time::FrameCount();
}

bool Routine::ChildAwaiter::await_suspend(Handle h) {
    Handle started = child;
    child = nullptr;
    return RoutineScheduler::Current().StartChild(*h.promise().entry, started);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    double until = Time::Elapsed() + w.seconds - kTimeTolerance;
    return {RoutineWait{RoutineWait::Kind::Predicate, [until] { return Time::Elapsed() >= until; }}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    double until = Time::UnscaledElapsed() + w.seconds - kTimeTolerance;
    return {RoutineWait{RoutineWait::Kind::Predicate, [until] { return Time::UnscaledElapsed() >= until; }}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {RoutineWait{RoutineWait::Kind::EndOfFrame, {}}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    // The delay comes from waitFrame alone; the predicate has nothing to add.
    return {RoutineWait{RoutineWait::Kind::Predicate, [] { return true; }}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitFrames w) {
    // At frame 10, 3 frames give 13. Zero or a negative count is raised to 1 and gives 11.
    long until = Time::FrameCount() + std::max(1, w.frames);
    return {RoutineWait{RoutineWait::Kind::Predicate, [until] { return Time::FrameCount() >= until; }}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    return {RoutineWait{RoutineWait::Kind::Predicate, std::move(w.predicate)}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    return {RoutineWait{RoutineWait::Kind::Predicate, [p = std::move(w.predicate)] { return !p(); }}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(AsyncOperationPtr op) {
    // A null operation, such as LoadSceneAsync returns for an unknown scene, counts as done.
    return {RoutineWait{RoutineWait::Kind::Predicate, [op] { return !op || op->IsDone(); }}};
}

bool RoutineHandle::IsRunning() const {
    auto e = entry.lock();
    return e && !e->finished;
}

RoutineScheduler::~RoutineScheduler() {
    // Destroy children before parents so no frame outlives what it waits on.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        auto& e = *it;
        if (e->handle) {
            e->handle.destroy();
            e->handle = nullptr;
        }
        e->finished = true;
    }
}

std::shared_ptr<RoutineEntry> RoutineScheduler::Make(Behaviour& owner, Routine::Handle routine) {
    auto entry = std::make_shared<RoutineEntry>();
    entry->handle = routine;
    entry->owner = &owner;
    entry->ownerLife = owner.Lifetime();
    // Must be set before the first resume, because the awaiters reach their entry through the
    // promise. The raw pointer holds while the entry is listed.
    routine.promise().entry = entry.get();
    entries.push_back(entry);
    return entry;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine::Handle routine) {
    if (!routine) return {};
    auto entry = Make(owner, routine);
    // Runs the routine up to its first wait before returning, so one that never waits is already
    // finished when the caller gets the handle.
    Resume(entry);
    return RoutineHandle(entry);
}

bool RoutineScheduler::StartChild(RoutineEntry& parent, Routine::Handle routine) {
    if (!routine) return false;
    auto child = Make(*parent.owner, routine);
    // Linked before the child runs, since the child may end inside Resume. ChildEnded then clears
    // the parent's wait, leaves the running parent alone, and the false returned below lets it
    // continue without suspending.
    Link(parent, child);
    Resume(child);
    // A stopped parent stays suspended and its Resume destroys the frame; a parent whose child ran to
    // its end goes on at once.
    return parent.finished || parent.wait.kind != RoutineWait::Kind::None;
}

void RoutineScheduler::Link(RoutineEntry& parent, const std::shared_ptr<RoutineEntry>& child) {
    parent.child = child;
    child->parent = parent.weak_from_this();
    parent.wait = RoutineWait{RoutineWait::Kind::Child, {}};
    parent.waitFrame = Time::FrameCount();
}

std::shared_ptr<RoutineEntry> RoutineScheduler::Unlink(RoutineEntry& child) {
    auto parent = child.parent.lock();
    child.parent.reset();
    // The parent is returned just when it still waits for this child. A parent being stopped is
    // already marked finished, so stopping its child does not wake it.
    if (!parent || parent->child.lock().get() != &child) return nullptr;
    parent->child.reset();
    if (parent->finished || parent->wait.kind != RoutineWait::Kind::Child) return nullptr;
    return parent;
}

void RoutineScheduler::ChildEnded(const std::shared_ptr<RoutineEntry>& parent, bool ranToEnd) {
    // After a stopped child the parent goes on in a later frame, so its code does not run inside
    // the call to Stop.
    if (!ranToEnd) {
        parent->wait = RoutineWait{RoutineWait::Kind::Predicate, [] { return true; }};
        parent->waitFrame = Time::FrameCount();
        return;
    }
    parent->wait = RoutineWait{};
    // A parent still inside the call that started the child goes on when that call returns.
    if (!parent->running) Resume(parent);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& entry) {
    if (entry->finished || !entry->handle) return;
    // Tells StopEntry that the frame is executing; destroying a coroutine that is not suspended is
    // undefined behaviour.
    entry->running = true;
    entry->handle.resume();
    entry->running = false;
    if (entry->finished) {
        // Stopped while it ran: the frame could not be destroyed then.
        if (entry->handle) {
            entry->handle.destroy();
            entry->handle = nullptr;
        }
        return;
    }
    if (entry->handle.done()) {
        // The error lives in the promise, so it is read before Finish destroys the frame. A failed
        // child still counts as run to its end, and its parent goes on.
        if (entry->handle.promise().error) LogRoutineError(entry->handle.promise().error, entry->owner);
        Finish(*entry);
    }
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
    entry.finished = true;
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = nullptr;
    }
    dirty = true;
    if (auto parent = Unlink(entry)) ChildEnded(parent, true);
}

void RoutineScheduler::StopEntry(RoutineEntry& entry) {
    if (entry.finished) return;
    // Set before the child is stopped, so that Unlink sees this entry as ended and a repeated stop
    // returns at once.
    entry.finished = true;
    dirty = true;
    if (auto child = entry.child.lock()) StopEntry(*child);
    entry.child.reset();
    if (auto parent = Unlink(entry)) ChildEnded(parent, false);
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = nullptr;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto e = handle.entry.lock()) StopEntry(*e);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (size_t i = 0; i < entries.size(); ++i) {
        auto e = entries[i];
        if (e->owner == &owner && !e->finished) StopEntry(*e);
    }
}

void RoutineScheduler::ResumeReady() {
    long frame = Time::FrameCount();
    // Resumed routines can start others and grow the list; the copy keeps the loop valid and
    // leaves the new ones for a later pass.
    std::vector<std::shared_ptr<RoutineEntry>> snapshot = entries;
    for (auto& e : snapshot) {
        if (e->finished) continue;
        // The life is tested first because owner is a raw pointer that may dangle. Disabling the
        // owner ends its routines; they do not pause.
        if (!IsAlive(e->ownerLife) || !e->owner->IsActiveAndEnabled()) {
            StopEntry(*e);
            continue;
        }
        if (e->wait.kind != RoutineWait::Kind::Predicate || e->waitFrame >= frame) continue;
        bool ready = false;
        try {
            ready = !e->wait.ready || e->wait.ready();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in routine wait: ") + ex.what(), e->owner);
            StopEntry(*e);
            continue;
        }
        if (ready) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<std::shared_ptr<RoutineEntry>> snapshot;
    // There is no waitFrame test, so a wait begun earlier in this frame ends now. A routine that
    // waits for the end of frame again is not in this copy twice and resumes at the next call.
    for (auto& e : entries)
        if (!e->finished && e->wait.kind == RoutineWait::Kind::EndOfFrame) snapshot.push_back(e);
    for (auto& e : snapshot) {
        // A routine resumed earlier in this loop may have stopped this one.
        if (e->finished || e->wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        if (!IsAlive(e->ownerLife) || !e->owner->IsActiveAndEnabled()) {
            StopEntry(*e);
            continue;
        }
        Resume(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!dirty) return;
    dirty = false;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e->finished; }),
                  entries.end());
}

} // namespace engine
