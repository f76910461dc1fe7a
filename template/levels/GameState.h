#pragma once

namespace templ {

// The state of the running level.
enum class GameState { Ready = 0, Playing = 1, Paused = 2, Won = 3, Failed = 4, Skipped = 5 };

} // namespace templ
