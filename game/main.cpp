// The game executable: sets up the engine, registers the game's scenes and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/view/ViewHost.h"
#include "game/GameContent.h"
#include "game/GameScenes.h"

int main(int argc, char** argv) {
    CLI::App app{"Casework: a crime-investigation game of short mini-game levels."};
    bool headless = false;
    double seconds = 0;
    long frames = 0;
    std::string dataDir;
    long long seed = -1;
    std::string logLevel = "debug";
    std::string scene = game::BootSceneName;
    app.add_flag("--headless", headless, "Run without a window (simulated fixed-step time)");
    app.add_option("--seconds", seconds, "Stop after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "Folder for the save file, preferences, log and events.jsonl");
    app.add_option("--seed", seed, "Seed of the random generator (default: from the clock)");
    app.add_option("--log-level", logLevel, "Lowest level printed to stderr")
        ->check(CLI::IsMember({"debug", "warning", "error"}));
    app.add_option("--scene", scene, "Scene to start in");
    std::string remoteConfig;
    bool askConsent = false;
    app.add_option("--remote-config", remoteConfig,
                   "JSON file whose values the remote configuration answers with")
        ->check(CLI::ExistingFile);
    app.add_flag("--ads-ask-consent", askConsent, "The simulated ad SDK asks for GDPR consent");
    std::vector<std::string> debugOptions;
    app.add_option("--debug-option", debugOptions,
                   "Set a debug option or press a debug button: NAME[=VALUE]");
    std::string screenshotDir;
    double screenshotEvery = 1.0;
    app.add_option("--screenshot", screenshotDir, "Write numbered PNG pictures of the game into this folder");
    app.add_option("--screenshot-every", screenshotEvery, "Seconds of game time between screenshots")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetConsoleLevel(logLevel == "error"     ? engine::LogLevel::Error
                                 : logLevel == "warning" ? engine::LogLevel::Warning
                                                         : engine::LogLevel::Debug);
    engine::Engine eng;
    if (!dataDir.empty()) engine::Application::SetPersistentDataPath(dataDir);
    engine::Log::SetFile(engine::Application::PersistentDataPath() / "log.txt");
    engine::Sdk::Settings().remoteConfigFile = remoteConfig;
    engine::Sdk::Settings().adsAskForConsent = askConsent;
    if (seed >= 0)
        engine::Random::InitState(static_cast<int>(seed));
    else
        engine::Random::InitStateFromClock();

    game::RegisterContent();
    game::RegisterScenes();
    if (!engine::SceneManager::IsRegistered(scene)) {
        std::fprintf(stderr, "casework: unknown scene '%s'\n", scene.c_str());
        return 2;
    }
    engine::SceneManager::LoadScene(scene);
    for (const auto& option : debugOptions) {
        if (!engine::ApplyDebugOption(option)) {
            std::fprintf(stderr, "casework: bad debug option '%s'\n", option.c_str());
            return 2;
        }
    }

    auto view = engine::ViewHost::Start(eng, {!headless, screenshotDir, screenshotEvery});
    if (!view) return 1;
    headless = !view->Windowed();
    if (!headless) eng.SetRealTimePacing(true);
    if (seconds <= 0 && frames <= 0) seconds = headless ? 10 : 30;
    while (!eng.IsStopped()) {
        if (frames > 0 && engine::Time::FrameCount() >= frames) break;
        if (seconds > 0 && engine::Time::UnscaledElapsed() >= seconds - 1e-9) break;
        eng.RunFrame();
    }
    engine::Application::Quit();
    std::printf("frames: %ld\nseconds: %.3f\n", engine::Time::FrameCount(), engine::Time::UnscaledElapsed());
    engine::Log::SetFile({});
    return 0;
}
