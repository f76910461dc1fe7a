#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/scene/AsyncOperation.h"

namespace engine {

class Behaviour;
struct RoutineEntry;

// Waits a routine can co_await. Every wait begins when the co_await runs and is first checked in the
// next frame's routine phase, except WaitForEndOfFrame, which resumes in this frame's end-of-frame phase.
struct WaitForSeconds { // scaled time; never resumes while the time scale is 0
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitFrames { // resumes in the routine phase N frames later
    int frames;
};
struct WaitUntil { // checked once per frame
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Anything that can say it has finished (tasks, tweens) can be awaited.
template <class T>
concept Completable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

// The frame loop's view of what a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Predicate, EndOfFrame, Child }; // None: not waiting, it runs on
    Kind kind = Kind::None;
    std::function<bool()> ready;
};

// A coroutine owned by a Behaviour and resumed by the frame loop. It does nothing until started with
// Behaviour::StartCoroutine (or awaited by another routine, which then waits for it to end). An exception
// ends only its routine and is logged.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        RoutineWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h);
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle h);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitForEndOfFrame w);
        WaitAwaiter await_transform(NextFrame w);
        WaitAwaiter await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
        WaitAwaiter await_transform(WaitFrames w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(AsyncOperationPtr op);
        template <Completable T>
        WaitAwaiter await_transform(T awaited) {
            return await_transform(WaitUntil{[awaited = std::move(awaited)] { return awaited.IsDone(); }});
        }
        ChildAwaiter await_transform(Routine child) { return ChildAwaiter{child.Release()}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.Release()) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle); }
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle = nullptr;
};

// Refers to a started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry(std::move(entry)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineScheduler;
    friend struct Routine::ChildAwaiter;
    std::weak_ptr<RoutineEntry> entry;
};

} // namespace engine
