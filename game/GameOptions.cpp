/*
 * Turns the command line into a checked GameOptions, or into an exit code that ends the process
 * before the engine starts. Parse lets CLI11 collect most values as plain text, then converts and
 * range-checks them one by one, so that a refusal can name the option, what it accepts and what it
 * got. The first bad value ends the parse, and fields set before it keep their new values, so a
 * refused object is not fit to run with. CheckDataFolder serves both folder options and changes
 * the disk, while SecondsLimit is worked out on demand from the stored fields.
 */
#include "game/GameOptions.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/platform/SimulatedRemoteConfig.h"
#include "framework/startup/ZuvoFrameworkVersion.h"
#include "game/GameScenes.h"

namespace game {

namespace {

// These texts appear both in the help and in the refusals, and they repeat limits that are
// enforced elsewhere: 1000000000 is MaxSeconds and 100000 is MaxAutoplayLevels. A changed limit
// needs its text changed too.
const char* const SecondsRange = "a number of seconds from 0 to 1000000000";
const char* const FramesRange = "a whole number from 0";
const char* const SeedRange = "a whole number from 0 to 18446744073709551615";
const char* const LogLevels = "one of debug, warning, error";
const char* const Platforms = "one of android, ios";
const char* const ScreenshotRange = "a number of seconds above 0, up to 1000000000";
const char* const AutoplayRange = "a whole number of levels from 1 to 100000";
constexpr int MaxAutoplayLevels = 100000;

// Prints and returns the exit code together, so that a check in Parse can refuse with a single
// return statement.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "casework: %s\n", message.c_str());
    return GameOptions::RefusedExitCode;
}

// The refusal of a value: what the option takes and, cut short, what it got.
int RefuseValue(const char* option, const std::string& accepted, const std::string& given) {
    constexpr size_t shown = 40;
    // A value of 40 bytes is shown whole; one of 41 is cut to 40 and followed by three dots.
    std::string value = given.size() > shown ? given.substr(0, shown) + "..." : given;
    return Refuse(std::string(option) + ": " + accepted + ", not '" + value + "'");
}

// The whole text must be the number: no sign the type cannot hold, no space, nothing after it.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and stops at the first character that does not fit: "12x"
    // yields 12 but leaves ptr at the x, so the text is refused. Empty text and a leading plus
    // count as invalid, and a number too large for T as out of range.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::string VersionText() {
    return "casework " + engine::Application::Version() + " (framework " +
           framework::ZuvoFrameworkVersion::VERSION + ")";
}

} // namespace

// Goes from cheap checks to real ones: refuse a path that is a file, look for a file in the way
// further up, make the missing folders, then write a probe file. Folders made here stay, even when
// the probe fails afterwards.
std::string GameOptions::CheckDataFolder(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // With an error_code the filesystem calls report failure through it instead of throwing.
    std::error_code ec;
    const std::string name = dir.string();
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return name + " is a file, not a folder";
    // The nearest existing ancestor decides. For a/b/c where a is a file, `up` is a/b, which does
    // not exist, then a, and the message names a. The system's message from create_directories
    // below would not say which part of the path is in the way.
    for (fs::path up = dir.parent_path(); !up.empty(); up = up.parent_path()) {
        if (fs::exists(up, ec)) {
            if (!fs::is_directory(up, ec)) return name + " lies under the file " + up.string();
            break;
        }
        // A root path is its own parent, so the climb would never end on a root that does not
        // report as existing. A relative path ends by becoming empty instead.
        if (up == up.parent_path()) break;
    }
    fs::create_directories(dir, ec);
    if (ec) return name + " cannot be made: " + ec.message();
    // Only a real file shows that the folder takes one (permissions, read-only mounts, quotas).
    const fs::path probe = dir / (".casework-write-check-" + std::to_string(::getpid()));
    // The process id in the name keeps two runs that check the same folder at once from sharing a
    // probe, and O_TRUNC accepts one left over under the same id.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return name + " cannot be written: " + std::strerror(errno);
    ::close(fd);
    fs::remove(probe, ec);
    return {};
}

// A result of 0 means no time limit, and the order of the tests is the precedence: --seconds 5
// with --frames 100 gives 5, --frames 100 alone gives 0. The last case reads `headless`, so ask
// only once that field is final; main updates it after the view has opened.
double GameOptions::SecondsLimit() const {
    if (seconds > 0) return seconds;
    if (frames > 0 || autoplay > 0) return 0;
    return headless ? 10 : 30;
}

// Flags, the scene and the debug options are bound straight to the fields; the other options go
// through local texts that are converted once CLI11 has read the whole line. Plain values such as
// --seconds and --scene are checked before --data-dir, so a mistake in them is refused before any
// folder is made.
std::optional<int> GameOptions::Parse(int argc, const char* const* argv) {
    CLI::App app{"Casework: a crime-investigation game of short mini-game levels."};
    // Has to come before the options are added, because CLI11 copies these defaults into each
    // option as it is created. Without it, repeating a single-value option would be an error.
    app.option_defaults()->take_last();
    const auto scenes = SceneNames();
    std::string secondsText, framesText, seedText, dataDirText, remoteText, screenshotText, everyText,
        autoplayText;
    // The log level, platform and scene are checked below whether or not they were given, so their
    // starting values must be ones that the checks accept.
    std::string logLevelText = "debug";
    std::string platformText = "android";
    scene = BootSceneName;

    app.add_flag("--headless", headless,
                 "Run without a window, on simulated fixed-step time (1/60 s a frame)");
    app.add_option("--seconds", secondsText,
                   std::string("Stop after S seconds of game time, ") + SecondsRange +
                       ". Default (also 0): 10 headless, 30 otherwise; none when --frames is given")
        ->type_name("S");
    app.add_option("--frames", framesText,
                   std::string("Stop after N frames, ") + FramesRange + ". Default (also 0): no frame limit")
        ->type_name("N");
    app.add_option("--data-dir", dataDirText,
                   "Folder for the save file, prefs.json, log.txt and events.jsonl, made when missing. "
                   "Default: $XDG_DATA_HOME/Casework, else ~/.local/share/Casework, else Casework in the "
                   "temporary folder (here: " +
                       engine::Application::DefaultDataPath().string() + ")")
        ->type_name("DIR");
    app.add_option("--seed", seedText,
                   std::string("Seed of the random generator, ") + SeedRange + ". Default: from the clock")
        ->type_name("N");
    app.add_option("--log-level", logLevelText,
                   std::string("Lowest level printed to stderr, ") + LogLevels +
                       " (log.txt gets every line). Default: debug")
        ->type_name("L");
    app.add_option("--scene", scene,
                   "Scene to start in, one of " + Joined(scenes) + ". Default: " + BootSceneName)
        ->type_name("NAME");
    app.add_option("--remote-config", remoteText,
                   "JSON object whose values the simulated remote configuration answers with, checked at "
                   "start. Default: no values")
        ->type_name("FILE");
    app.add_option("--platform", platformText,
                   std::string("Platform of the simulated device, ") + Platforms +
                       " (ios takes the iOS paths: tracking prompt, native dialogs, reminder scheduling). "
                       "Default: android")
        ->type_name("P");
    app.add_flag("--ads-ask-consent", askConsent, "The simulated ad SDK asks for GDPR consent");
    app.add_flag("--remote-config-silent", remoteConfigSilent,
                 "The simulated remote configuration never answers (its check nor its fetches)");
    app.add_flag("--ads-silent", adsSilent, "The simulated ad SDK never reports that it has started");
    // take_all replaces the take_last default for this option, so every occurrence is kept, and
    // main applies them in the stored order.
    app.add_option("--debug-option", debugOptions,
                   "Set a debug option or press a debug button (\"Category/Name\"); repeatable")
        ->type_name("NAME[=VALUE]")
        ->take_all();
    app.add_option("--screenshot", screenshotText,
                   "Write numbered PNG pictures of the game (shot-0001.png ...) into this folder, made when "
                   "missing. Default: none")
        ->type_name("DIR");
    app.add_option("--screenshot-every", everyText,
                   std::string("Game seconds between screenshots, ") + ScreenshotRange + ". Default: 1")
        ->type_name("S");
    app.add_option(
           "--autoplay", autoplayText,
           std::string("Play N levels by itself through touches on the screen, print a line per level "
                       "(level, mini-game, result, game seconds) and end the run, ") +
               AutoplayRange + ". Default: a person plays")
        ->type_name("N");
    app.set_version_flag("--version", VersionText(), "Print the game's and the framework's versions");
    app.footer("Exit codes: 0 the run ended; 1 the data folder is in use, or an --autoplay level did not "
               "end; 2 an option or start-up input was refused; 128+N ended by "
               "signal N (130 Ctrl-C, 143 SIGTERM), after the same quit as a normal end. A second signal "
               "ends it at once.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive as exceptions, with exit code 0. app.exit prints their
        // text and returns 0, which Parse passes on as a value, so the process ends without
        // counting as refused.
        if (e.get_exit_code() == 0) return app.exit(e);
        // CLI11 has its own number for each kind of error; they all leave here as RefusedExitCode.
        return Refuse(e.what());
    }

    // Tells an option given with empty text from one left out, which the text alone cannot show.
    auto given = [&app](const char* option) { return app.count(option) > 0; };
    // from_chars also reads "inf" and "nan", hence isfinite: both comparisons are false for a NaN,
    // which would otherwise pass. 0 is accepted and selects the default limit.
    if (given("--seconds") &&
        (!ParseWhole(secondsText, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > MaxSeconds))
        return RefuseValue("--seconds", SecondsRange, secondsText);
    if (given("--frames") && (!ParseWhole(framesText, frames) || frames < 0))
        return RefuseValue("--frames", FramesRange, framesText);
    // 0 is refused although it is the field's value for no autoplay; that state comes only from
    // leaving the option out.
    if (given("--autoplay") &&
        (!ParseWhole(autoplayText, autoplay) || autoplay < 1 || autoplay > MaxAutoplayLevels))
        return RefuseValue("--autoplay", AutoplayRange, autoplayText);
    if (given("--seed")) {
        // Parsed into a local so that `seed` stays empty unless the whole text is valid. An empty
        // seed makes main seed from the clock. The type is unsigned, so "-1" is refused.
        std::uint64_t value = 0;
        if (!ParseWhole(seedText, value)) return RefuseValue("--seed", SeedRange, seedText);
        seed = value;
    }
    if (logLevelText == "debug")
        logLevel = engine::LogLevel::Debug;
    else if (logLevelText == "warning")
        logLevel = engine::LogLevel::Warning;
    else if (logLevelText == "error")
        logLevel = engine::LogLevel::Error;
    else
        return RefuseValue("--log-level", LogLevels, logLevelText);
    if (platformText == "android")
        platform = engine::RuntimePlatform::Android;
    else if (platformText == "ios")
        platform = engine::RuntimePlatform::IPhonePlayer;
    else
        return RefuseValue("--platform", Platforms, platformText);
    if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end())
        return RefuseValue("--scene", "one of " + Joined(scenes), scene);

    if (given("--data-dir")) {
        // An empty dataDir stands for the default folder, so an empty argument would silently
        // select that default if it were let through.
        if (dataDirText.empty()) return RefuseValue("--data-dir", "a folder", dataDirText);
        dataDir = dataDirText;
        if (auto reason = CheckDataFolder(dataDir); !reason.empty()) return Refuse("--data-dir: " + reason);
    }
    // Unlike --seconds, 0 has no special meaning here and is refused. The value is checked even
    // when --screenshot is not given.
    if (given("--screenshot-every") &&
        (!ParseWhole(everyText, screenshotEvery) || !std::isfinite(screenshotEvery) || screenshotEvery <= 0 ||
         screenshotEvery > MaxSeconds))
        return RefuseValue("--screenshot-every", ScreenshotRange, everyText);
    if (given("--screenshot")) {
        // As with --data-dir, an empty path has a meaning of its own: it would turn the
        // screenshots off.
        if (screenshotText.empty()) return RefuseValue("--screenshot", "a folder", screenshotText);
        screenshotDir = screenshotText;
        if (auto reason = CheckDataFolder(screenshotDir); !reason.empty())
            return Refuse("--screenshot: " + reason);
    }
    if (given("--remote-config")) {
        if (remoteText.empty()) return RefuseValue("--remote-config", "a file", remoteText);
        remoteConfig = remoteText;
        // Read only to refuse a bad file early. The values are dropped at the end of this block;
        // just the path is kept, and main hands it to the SDK settings.
        nlohmann::json values;
        if (auto reason = engine::SimulatedRemoteConfig::ReadFile(remoteConfig, values); !reason.empty())
            return Refuse("--remote-config: " + reason);
    }
    return std::nullopt;
}

} // namespace game
