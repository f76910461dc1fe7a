#pragma once

#include <string>
#include <vector>

namespace game {

inline constexpr const char* BootSceneName = "ZuvoMainScene";

// Every scene of the game by name, the boot scene first.
std::vector<std::string> SceneNames();

// Adds every scene of the game to the build list, the boot scene first.
void RegisterScenes();

} // namespace game
