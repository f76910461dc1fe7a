#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

// The scene the start-up loads when it is done: the long-lived services and the loading panel.
inline constexpr const char* PermanentSceneName = "PermanentScene";
// The scene of one run of a level: game, level, camera and score services and the state cameras.
inline constexpr const char* GameSceneName = "GameScene";
// The level scene of the test mini-game, which the fallback level set plays.
inline constexpr const char* TestMiniGameSceneName = "TestMiniGame";

struct LevelFlowScene {
    const char* name;
    std::function<void(engine::Scene&)> build;
};

// The level flow's scenes, in build order.
const std::vector<LevelFlowScene>& LevelFlowScenes();

// The build path of a scene of the game.
std::string ScenePath(const std::string& name);

} // namespace game
