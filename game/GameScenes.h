#pragma once

#include <string>
#include <vector>

namespace game {

inline constexpr const char* BootSceneName = "ZuvoMainScene";
// The scene the start-up loads (the settings' SceneToLoadOnReady) until the level flow has its own.
inline constexpr const char* MainSceneName = "MainScene";

// Every scene of the game by name, the boot scene first.
std::vector<std::string> SceneNames();

// Adds every scene of the game to the build list, the boot scene first.
void RegisterScenes();

} // namespace game
