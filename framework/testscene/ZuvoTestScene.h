#pragma once

#include "engine/scene/Scene.h"

namespace framework {

// The framework test scene "ZuvoTestScene", built by code: the popup layer with the test menu and its
// pages, and the container that opens the menu.
class ZuvoTestScene {
public:
    static constexpr const char* Name = "ZuvoTestScene";
    static constexpr const char* Path = "Assets/Scenes/ZuvoTestScene.scene";

    // Adds the scene to the build list.
    static void Register();
    static void Build(engine::Scene& scene);
};

} // namespace framework
