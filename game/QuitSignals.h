#pragma once

namespace game {

// SIGINT and SIGTERM ask the frame loop to quit the way a normal end does (quit notices, the save,
// preferences, the summary); the loop polls Received between frames. A second signal ends the process
// at once, by the signal's default action.
class QuitSignals {
public:
    static void Install();
    // The first signal received, or 0.
    static int Received();
};

} // namespace game
