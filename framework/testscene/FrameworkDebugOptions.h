#pragma once

#include <string>
#include <vector>

#include "engine/debug/DebugOptions.h"

namespace framework {

// The framework's options for the debug panel: the two ad switches of the facade, the framework test
// scene, and copying the push-messaging token to the clipboard.
class FrameworkDebugOptions : public engine::DebugOptions {
public:
    static constexpr const char* TestSceneName = "ZuvoTestScene";

    FrameworkDebugOptions();

    // Made and registered with the engine's debug-option registry on first use; one per engine.
    static FrameworkDebugOptions& Instance();

    // Remembers the loaded scenes, unloads them and loads the test scene on its own. While the test scene
    // is loaded the remembered scenes are kept, so they are never replaced by the test scene alone.
    void LoadTestScene();
    // Loads every remembered scene again, each added to the rest (the one that was active becomes active
    // again), then unloads the test scene.
    void UnloadTestScene();
    // Puts the installation's push-messaging token on the clipboard; nothing when the request fails or is
    // cancelled.
    void CopyInstanceId();

    const std::vector<std::string>& PreviousScenes() const { return previousScenes; }

private:
    std::vector<std::string> previousScenes;
    std::string previousActiveScene;
};

} // namespace framework
