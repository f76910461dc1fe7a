#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/time/Timers.h"

namespace engine {

// How every simulated outside service answers later: after this many seconds of unscaled time (an
// outside service does not slow down with the game's time scale), always on a later frame, and only
// while the owner's lifetime is alive: a service that was replaced by a new engine never answers into the
// next one.
inline TimerId CallLaterWhileAlive(const LifeOwner& owner, double seconds, std::function<void()> fn) {
    return Timers::CallLater(
        seconds < 0 ? 0 : seconds,
        [weak = owner.Weak(), fn = std::move(fn)] {
            if (IsAlive(weak)) fn();
        },
        true);
}

} // namespace engine
