#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/time/Routine.h"

namespace templ {

// How a level handler tells its controller that the level ended: after the mini-game's own wait (one
// frame without one), the level's listeners hear the current level number and the result. Runs as a
// routine of the handler that owns the event, so it never outlives it.
class LevelCompleteNotice {
public:
    static engine::Routine Send(std::function<engine::Routine()> waitUntil,
                                engine::Event<int, bool>& onLevelComplete, bool isFail);
};

} // namespace templ
