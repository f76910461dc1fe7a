// The game executable: sets up the engine, registers the game's scenes and runs the frame loop.
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/view/ViewHost.h"
#include "game/AutoPlay.h"
#include "game/GameContent.h"
#include "game/GameLayers.h"
#include "game/GameOptions.h"
#include "game/GameScenes.h"
#include "game/QuitSignals.h"

int main(int argc, char** argv) {
    game::GameOptions options;
    // The test is on the optional, not on the number in it, so the 0 from --help or --version ends
    // the process here too.
    if (auto exitCode = options.Parse(argc, argv)) return *exitCode;

    engine::Log::SetConsoleLevel(options.logLevel);
    // Before the engine exists, so the default folder is never touched when another is given.
    engine::Application::SetStartDataPath(options.dataDir);
    // Installed before the engine is built, so a first Ctrl-C during start-up is only recorded,
    // and the loop acts on it before running a frame.
    game::QuitSignals::Install();
    engine::Engine eng;
    if (const std::string& refused = engine::Application::DataFolderError(); !refused.empty()) {
        std::fprintf(stderr, "casework: %s\n", refused.c_str());
        return 1;
    }
    engine::Application::SetPlatform(options.platform);
    engine::Log::SetFile(engine::Application::PersistentDataPath() / "log.txt");
    engine::Sdk::Settings().remoteConfigFile = options.remoteConfig;
    engine::Sdk::Settings().adsAskForConsent = options.askConsent;
    game::ApplySilentSdks(options);
    // Seeded before content and scenes are set up, so that random draws made from there on already
    // follow --seed.
    if (options.seed)
        engine::Random::InitState64(*options.seed);
    else
        engine::Random::InitStateFromClock();

    game::DefineLayers();
    game::RegisterContent();
    game::RegisterScenes();
    engine::SceneManager::LoadScene(options.scene);
    // Comes after RegisterContent, which registers the debug options that these names refer to. A
    // bad one ends the process before the view opens.
    for (const auto& option : options.debugOptions) {
        if (!engine::ApplyDebugOption(option)) {
            std::fprintf(stderr, "casework: --debug-option: no such option or button, or a bad value: '%s'\n",
                         option.c_str());
            return game::GameOptions::RefusedExitCode;
        }
    }

    std::optional<game::AutoPlay> autoplay;
    if (options.autoplay > 0) autoplay.emplace(options.autoplay, options.seed).Start();

    auto view =
        engine::ViewHost::Start(eng, {!options.headless, options.screenshotDir, options.screenshotEvery});
    if (!view) return 1;
    // Without a display the window falls back to headless, and so does the default run time.
    options.headless = !view->Windowed();
    if (!options.headless) eng.SetRealTimePacing(true);
    const double seconds = options.SecondsLimit();
    int signal = 0;
    while (!eng.IsStopped()) {
        if ((signal = game::QuitSignals::Received()) != 0) {
            engine::Log::Debug("Quitting on signal " + std::to_string(signal));
            break;
        }
        if (options.frames > 0 && engine::Time::FrameCount() >= options.frames) break;
        // The margin absorbs rounding: sixty steps of 1/60 s may add up to slightly less than 1,
        // and --seconds 1 would then run one frame too many.
        if (seconds > 0 && engine::Time::UnscaledElapsed() >= seconds - 1e-9) break;
        if (autoplay && autoplay->IsDone()) break;
        eng.RunFrame();
    }
    // Each way out of the loop leads here while log.txt is still set as the log file, so lines
    // logged during the quit can reach it; the file is let go only afterwards.
    engine::Application::Quit();
    std::printf("frames: %ld\nseconds: %.3f\n", engine::Time::FrameCount(), engine::Time::UnscaledElapsed());
    engine::Log::SetFile({});
    // Catches a signal that came after the loop's last poll. It outranks the autoplay result:
    // SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
    if (signal == 0) signal = game::QuitSignals::Received();
    if (signal != 0) return 128 + signal;
    return autoplay ? autoplay->ExitCode() : 0;
}
