#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace game {

// The game's command line, checked before the engine starts: a refusal is one line on stderr naming the
// option and what it accepts, and exit code 2. Given more than once, an option's last value holds.
class GameOptions {
public:
    // Game seconds no run goes past: beyond this a fixed-step clock loses precision and a typo such
    // as 1e300 would run forever.
    static constexpr double MaxSeconds = 1e9;
    static constexpr int RefusedExitCode = 2;

    bool headless = false;
    double seconds = 0;            // 0: the default, see SecondsLimit
    std::int64_t frames = 0;       // 0: no frame limit
    std::filesystem::path dataDir; // empty: the default folder
    std::optional<std::uint64_t> seed;
    engine::LogLevel logLevel = engine::LogLevel::Debug;
    std::string scene;
    std::filesystem::path remoteConfig;
    bool askConsent = false;
    bool remoteConfigSilent = false;
    bool adsSilent = false;
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android; // of the simulated device
    std::vector<std::string> debugOptions;
    std::filesystem::path screenshotDir; // empty: no screenshots
    double screenshotEvery = 1.0;        // game seconds between screenshots
    int autoplay = 0;                    // levels to play by itself; 0: none

    // Reads and checks the command line, the data folder (made when missing) and the remote-values
    // file. Empty: go on; else the process's exit code (0 after --help or --version).
    std::optional<int> Parse(int argc, const char* const* argv);

    // The seconds to run: `seconds` when set; else none with --frames or --autoplay, 10 headless, 30
    // otherwise.
    double SecondsLimit() const;

    // Empty when the folder exists (made when missing) and takes a new file; else why not.
    static std::string CheckDataFolder(const std::filesystem::path& dir);
};

} // namespace game
