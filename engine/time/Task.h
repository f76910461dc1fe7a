#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/runtime/Engine.h"
#include "engine/time/Cancellation.h"
#include "engine/time/Routine.h"
#include "engine/time/TaskScheduler.h"

namespace engine {

// --- frame-loop awaitables for tasks. Each is first checked in the next frame's routine phase; a
// cancelled token resumes the task with OperationCanceledException.
struct TaskWaitAwaiter {
    std::function<bool()> ready;
    CancellationToken token;
    bool cancelled = false;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const {
        if (cancelled) throw OperationCanceledException();
    }
};

namespace detail {

void LogTaskFailure(const std::exception_ptr& error);

template <class T>
struct TaskState {
    bool done = false;
    bool observed = false; // awaited, or its result read
    bool forgotten = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, char, std::optional<T>> value{};
    std::vector<std::coroutine_handle<>> continuations; // every awaiter, in the order it awaited
    std::vector<std::function<void()>> onDone;

    ~TaskState() {
        // Nobody will ever see this failure: say it now.
        if (error && !observed) LogTaskFailure(error);
    }
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }

    // Anything that can say it has finished (a tween) is awaited by checking it once per frame; real
    // awaitables (tasks, frame-loop waits) pass through unchanged.
    template <class A>
    A&& await_transform(A&& awaitable) noexcept {
        return std::forward<A>(awaitable);
    }
    template <class A>
    requires(Completable<std::remove_cvref_t<A>> && !requires(std::remove_cvref_t<A> & a) {
        a.await_ready();
    }) TaskWaitAwaiter await_transform(A&& awaited) {
        std::remove_cvref_t<A> copy = std::forward<A>(awaited);
        return TaskWaitAwaiter{[copy] { return copy.IsDone(); }, {}};
    }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto s = h.promise().state;
            s->done = true;
            auto continuations = std::move(s->continuations);
            s->continuations.clear();
            if (Engine::Exists()) TaskScheduler::Current().ForgetFrame(h);
            auto callbacks = std::move(s->onDone);
            h.destroy();
            for (auto& fn : callbacks)
                fn();
            if (s->error && continuations.empty() && s->forgotten) {
                s->observed = true;
                LogTaskFailure(s->error);
            }
            if (continuations.empty()) return std::noop_coroutine();
            // Every awaiter resumes, in the order it awaited; the last one takes this frame's place.
            for (size_t i = 0; i + 1 < continuations.size(); ++i)
                continuations[i].resume();
            return continuations.back();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

} // namespace detail

// An eagerly started coroutine: it runs synchronously to its first wait inside the call that makes it.
// Await it from another task, wait for it from a routine (IsDone), or Forget() it. A failure nobody
// observes is logged; a cancellation is not.
template <class T = void>
class Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() {
            auto h = std::coroutine_handle<promise_type>::from_promise(*this);
            if (Engine::Exists()) TaskScheduler::Current().TrackFrame(h);
            return Task(this->state);
        }
        template <class V>
        void return_value(V&& v) {
            this->state->value = std::forward<V>(v);
        }
    };

    Task() = default;
    bool IsDone() const { return !state || state->done; }
    bool IsFaulted() const { return state && state->error; }
    bool IsCanceled() const {
        if (!state || !state->error) return false;
        try {
            std::rethrow_exception(state->error);
        } catch (const OperationCanceledException&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    // Fire and forget: a failure is logged when it happens.
    void Forget() {
        if (!state) return;
        state->forgotten = true;
        if (state->done && state->error && !state->observed) {
            state->observed = true;
            detail::LogTaskFailure(state->error);
        }
    }
    // Result of a finished task; rethrows its failure.
    T Result() const {
        state->observed = true;
        if (state->error) std::rethrow_exception(state->error);
        return *state->value;
    }
    void OnDone(std::function<void()> fn) {
        if (IsDone())
            fn();
        else
            state->onDone.push_back(std::move(fn));
    }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> h) { state->continuations.push_back(h); }
    T await_resume() { return Result(); }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state(std::move(s)) {}
    std::shared_ptr<detail::TaskState<T>> state;
};

template <>
struct Task<void>::promise_type : detail::TaskPromiseBase<void> {
    Task get_return_object() {
        auto h = std::coroutine_handle<promise_type>::from_promise(*this);
        if (Engine::Exists()) TaskScheduler::Current().TrackFrame(h);
        return Task(this->state);
    }
    void return_void() noexcept {}
};

template <>
inline void Task<void>::Result() const {
    state->observed = true;
    if (state->error) std::rethrow_exception(state->error);
}

TaskWaitAwaiter Delay(double seconds, bool ignoreTimeScale = false, CancellationToken token = {});
TaskWaitAwaiter DelayFrames(int frames, CancellationToken token = {});
TaskWaitAwaiter Yield(CancellationToken token = {});
TaskWaitAwaiter NextFrameTask(CancellationToken token = {});
TaskWaitAwaiter WaitUntilTask(std::function<bool()> predicate, CancellationToken token = {});
TaskWaitAwaiter WaitWhileTask(std::function<bool()> predicate, CancellationToken token = {});

} // namespace engine
