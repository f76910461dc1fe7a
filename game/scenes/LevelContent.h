#pragma once

#include <string>
#include <vector>

namespace game {

// The mini-games by level id, in the order of the default level set; each level's scene is the
// mini-game's own, added with that mini-game.
const std::vector<std::string>& MiniGameLevelIds();

inline constexpr const char* TestMiniGameLevelId = "testminigame";

// Registers the level pool (one level asset per mini-game whose scene is built), the fallback level set
// (the same levels),
// the dynamic level setup, and points the start-up and the template settings at the level flow's
// scenes. After the framework and template settings are registered.
void RegisterLevelContent();

} // namespace game
