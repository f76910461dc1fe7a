#pragma once

#include <functional>

namespace engine {

// Ends one registration (an event listener, a bus handler, a tween callback ...) when it is reset or
// destroyed. Owners keep it as a field so the registration ends with them; nothing to undo by hand.
// The action must be safe to run after the thing it unregisters from is gone (hold a weak pointer).
class Subscription {
public:
    Subscription() noexcept = default;
    explicit Subscription(std::function<void()> unsubscribe) noexcept;
    Subscription(Subscription&& other) noexcept;
    // Ends the current registration, then takes over the other one.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Ends the registration now; later calls do nothing. A throwing action is logged.
    void Reset() noexcept;
    // Forgets the registration without ending it: it then lasts as long as what it was made on.
    void Release() noexcept;
    // True until Reset or Release (even if what it was made on has since gone).
    bool Active() const noexcept { return static_cast<bool>(unsubscribe); }
    explicit operator bool() const noexcept { return Active(); }

private:
    std::function<void()> unsubscribe;
};

} // namespace engine
