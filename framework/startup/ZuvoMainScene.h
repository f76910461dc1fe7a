#pragma once

namespace engine {
class Scene;
}

namespace framework {

// Builds the boot scene "ZuvoMainScene": its scene context with the boot and popup installers, the boot
// handler, the loading screen with its progress bar and the popup canvas with the update popup.
class ZuvoMainScene {
public:
    static constexpr const char* Name = "ZuvoMainScene";
    static constexpr const char* UpdateMessage =
        "A new version of {0} ({1}) is available. Please update it from {2}.";

    static constexpr const char* ConsentHeader = "{0} respects your privacy";
    static constexpr const char* ConsentMessage =
        "We and our partners use your data to show you ads and improve {0}. Confirm that you are over "
        "15 and that you agree, then tap OK.";

    static void Build(engine::Scene& scene);
};

} // namespace framework
