#pragma once

namespace game {

inline constexpr const char* BootSceneName = "ZuvoMainScene";

// Adds every scene of the game to the build list, the boot scene first.
void RegisterScenes();

} // namespace game
