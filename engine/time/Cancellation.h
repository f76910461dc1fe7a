#pragma once

#include <memory>
#include <stdexcept>

#include "engine/core/Object.h"

namespace engine {

// Thrown into a task whose wait was cancelled. A task that ends this way is not logged as an error.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

struct CancellationState {
    bool cancelled = false;
};

// Reads as cancelled once its source was cancelled or, for a token bound to an object, once that
// object is destroyed. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const {
        if (state && state->cancelled) return true;
        if (bound && !IsAlive(life)) return true;
        return false;
    }
    bool CanBeCanceled() const { return state || bound; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }

private:
    friend class CancellationTokenSource;
    friend CancellationToken GetCancellationTokenOnDestroy(const Object& object);
    std::shared_ptr<CancellationState> state;
    WeakLife life;
    bool bound = false;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state(std::make_shared<CancellationState>()) {}
    void Cancel() { state->cancelled = true; }
    bool IsCancellationRequested() const { return state->cancelled; }
    CancellationToken Token() const {
        CancellationToken t;
        t.state = state;
        return t;
    }

private:
    std::shared_ptr<CancellationState> state;
};

// Cancelled when the object is destroyed.
inline CancellationToken GetCancellationTokenOnDestroy(const Object& object) {
    CancellationToken t;
    t.life = object.Lifetime();
    t.bound = true;
    return t;
}

} // namespace engine
