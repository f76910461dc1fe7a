#pragma once

#include "engine/autoplay/ScriptedPlayer.h"
#include "engine/time/Task.h"

namespace testminigame {

// Plays a test level as a tester does: the level has no input and never ends by itself, so after a look
// at the placed prop it presses the debug panel's Win or Fail button. Returns once the level's state
// shows the result.
class TestMiniGamePlayer {
public:
    static constexpr const char* WinOption = "Game/WinGame";
    static constexpr const char* FailOption = "Game/FailGame";
    // Game seconds spent looking before the button.
    static constexpr double LookSeconds = 1.0;

    static engine::Task<> Play(engine::ScriptedPlayer& player, bool win);
};

} // namespace testminigame
