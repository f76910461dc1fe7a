/*
 * Holds an unsubscribe action and runs it at most once, on Reset, on destruction or when another
 * subscription is moved in.
 */
#include "engine/core/Subscription.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

Subscription::Subscription(std::function<void()> unsubscribe) noexcept
    : unsubscribe(std::move(unsubscribe)) {}

Subscription::Subscription(Subscription&& other) noexcept : unsubscribe(std::move(other.unsubscribe)) {
    // A moved-from std::function has an unspecified value, so it is cleared to keep both objects
    // from holding the action.
    other.unsubscribe = nullptr;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    // Without this check a self-move would end the registration.
    if (this != &other) {
        Reset();
        unsubscribe = std::move(other.unsubscribe);
        other.unsubscribe = nullptr;
    }
    return *this;
}

Subscription::~Subscription() {
    Reset();
}

void Subscription::Reset() noexcept {
    // Cleared before running so an action that reaches back into this subscription finds it ended.
    auto action = std::move(unsubscribe);
    unsubscribe = nullptr;
    if (!action) return;
    // An exception leaving this noexcept function would terminate the program.
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("Unsubscribe action threw an exception of unknown type");
    }
}

void Subscription::Release() noexcept {
    unsubscribe = nullptr;
}

} // namespace engine
