/*
 * Tests the built game from the outside: each run is a child process, judged by its exit code, its
 * two output streams and the files it leaves in a temporary folder. The fixture points the default
 * data folder and the home into that folder, so a test can also prove that nothing was created
 * there. Runs within one test share the folder, and some checks depend on what earlier runs left.
 * Output is read after Wait, except where a test polls the log of a running game. The last test
 * exercises the signal handler directly, without the executable.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/GameRun.h"
#include "game/QuitSignals.h"
#include "support/TempFolder.h"

using game::testing::GameRun;
using game::testing::Lines;
using game::testing::ReadText;

namespace {

namespace fs = std::filesystem;

// Every run gets its own default folder (XDG_DATA_HOME) and home, so a test sees what a run creates.
class GameExecutableTest : public ::testing::Test {
protected:
    GameRun::Env Env() const {
        return {{"CASEWORK_TEST_DATA_ROOT", std::nullopt},
                {"XDG_DATA_HOME", (folder / "xdg").string()},
                {"HOME", (folder / "home").string()}};
    }
    // Follows from Env: with XDG_DATA_HOME set to the xdg folder, this is where a run without
    // --data-dir keeps its data. Several tests check that xdg is absent to show that the default
    // was left alone.
    fs::path DefaultFolder() const { return folder / "xdg" / "Casework"; }
    fs::path DataFolder() const { return folder / "data"; }

    // The arguments with "{dir}" replaced by the test's folder.
    std::vector<std::string> Args(std::vector<std::string> args) const {
        // The argument is taken by value, so the caller's table keeps its placeholders. One
        // argument may hold several: "{dir}/file/saves lies under the file {dir}/file" needs two
        // replacements.
        for (auto& a : args)
            for (auto at = a.find("{dir}"); at != std::string::npos; at = a.find("{dir}", at))
                a.replace(at, 5, folder.path.string());
        return args;
    }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    engine::testing::TempFolder folder;
};

TEST_F(GameExecutableTest, RefusedOptionsExitWithOneLineNamingTheOptionAndWhatItTakes) {
    // The value of "speed" is absent, so parsing stops at the closing brace. On the second line
    // the space is column 1, the quoted key columns 2 to 8, the colon 9, the next space 10 and the
    // brace 11, which is the position the expected message gives.
    Write("broken.json", "{\"level\": 3,\n \"speed\": }");
    Write("list.json", "[1, 2]");
    // An empty plain file, used as a data folder itself and as the parent of one.
    Write("file", "");
    struct Case {
        std::vector<std::string> args;
        std::string message; // the whole line after "casework: ", or its start when it ends in "..."
    };
    const std::string seconds = "--seconds: a number of seconds from 0 to 1000000000, not ";
    const std::string frames = "--frames: a whole number from 0, not ";
    const std::string seed = "--seed: a whole number from 0 to 18446744073709551615, not ";
    const std::string autoplay = "--autoplay: a whole number of levels from 1 to 100000, not ";
    // Many rows sit just past a limit. 9223372036854775808 is one more than a signed 64-bit
    // integer holds, and 18446744073709551616 is one more than an unsigned one holds. The 309
    // nines are too large even for a double, and their row also shows that a long value is quoted
    // by its first 40 characters.
    const std::vector<Case> cases = {
        {{"--seconds", "nan"}, seconds + "'nan'"},
        {{"--seconds", "inf"}, seconds + "'inf'"},
        {{"--seconds", "-inf"}, seconds + "'-inf'"},
        {{"--seconds", "1e300"}, seconds + "'1e300'"},
        {{"--seconds", "1000000001"}, seconds + "'1000000001'"},
        {{"--seconds", "-1"}, seconds + "'-1'"},
        {{"--seconds", "10s"}, seconds + "'10s'"},
        {{"--seconds", ""}, seconds + "''"},
        {{"--frames", "9223372036854775808"}, frames + "'9223372036854775808'"},
        {{"--frames", std::string(309, '9')}, frames + "'" + std::string(40, '9') + "...'"},
        {{"--frames", "-1"}, frames + "'-1'"},
        {{"--frames", "2.5"}, frames + "'2.5'"},
        {{"--seed", "-1"}, seed + "'-1'"},
        {{"--seed", "18446744073709551616"}, seed + "'18446744073709551616'"},
        {{"--seed", "0x10"}, seed + "'0x10'"},
        {{"--autoplay", "0"}, autoplay + "'0'"},
        {{"--autoplay", "-2"}, autoplay + "'-2'"},
        {{"--autoplay", "ten"}, autoplay + "'ten'"},
        {{"--autoplay", "1.5"}, autoplay + "'1.5'"},
        {{"--autoplay", "100001"}, autoplay + "'100001'"},
        {{"--log-level", "info"}, "--log-level: one of debug, warning, error, not 'info'"},
        {{"--scene", "Morgue"},
         "--scene: one of ZuvoMainScene, ZuvoTestScene, PermanentScene, GameScene, TestMiniGame, not "
         "'Morgue'"},
        {{"--platform", "iOS"}, "--platform: one of android, ios, not 'iOS'"},
        {{"--platform", ""}, "--platform: one of android, ios, not ''"},
        {{"--remote-config", "{dir}/broken.json"},
         "--remote-config: not JSON: {dir}/broken.json: parse error at line 2, column 11: ..."},
        {{"--remote-config", "{dir}/list.json"},
         "--remote-config: not a JSON object: {dir}/list.json holds a JSON array"},
        {{"--remote-config", "{dir}/missing.json"},
         "--remote-config: cannot open {dir}/missing.json: No such file or directory"},
        {{"--data-dir", "{dir}/file"}, "--data-dir: {dir}/file is a file, not a folder"},
        {{"--data-dir", "{dir}/file/saves"}, "--data-dir: {dir}/file/saves lies under the file {dir}/file"},
        {{"--data-dir", ""}, "--data-dir: a folder, not ''"},
        {{"--no-such-option"}, "The following argument was not expected: --no-such-option"},
    };
    for (const auto& c : cases) {
        GameRun run(folder.path, Args(c.args), Env());
        // The message goes through the same replacement as the arguments, so both name the same
        // real path.
        std::string expected = "casework: " + Args({c.message})[0];
        // An option without a value has only one element, hence the size check; the cut to 20
        // characters keeps the 309-digit value from flooding the label.
        std::string label = c.args[0] + " " + (c.args.size() > 1 ? c.args[1].substr(0, 20) : "");
        EXPECT_EQ(run.Wait(), 2) << label;
        auto lines = Lines(run.Err());
        // This must stop the test when it fails, because the checks below index the first line.
        ASSERT_EQ(lines.size(), 1u) << label << "\n" << run.Err();
        // Only the JSON parse error ends in three dots and is compared by its start, which leaves
        // the parser's own wording open. The shortened --frames value ends in dots and a quote, so
        // that row is still compared in full.
        if (expected.ends_with("..."))
            EXPECT_TRUE(lines[0].starts_with(expected.substr(0, expected.size() - 3))) << lines[0];
        else
            EXPECT_EQ(lines[0], expected);
        EXPECT_EQ(run.Out(), "") << label;
        EXPECT_FALSE(fs::exists(folder / "xdg")) << label << ": a refused run creates nothing";
    }
}

TEST_F(GameExecutableTest, EverySceneTheSceneOptionOffersStarts) {
    // The refusal of an unknown scene names every scene on offer.
    std::vector<std::string> scenes;
    {
        // A question mark is no scene name, so the run is refused and prints the list; new scenes
        // are thus covered without a change here.
        GameRun refused(folder.path, {"--scene", "?"}, Env());
        ASSERT_EQ(refused.Wait(), 2);
        const std::string err = refused.Err();
        std::smatch match;
        ASSERT_TRUE(std::regex_search(err, match, std::regex("--scene: one of (.*), not '\\?'"))) << err;
        const std::string list = match[1];
        // Splits at ", " and ends the last name at the end of the text. For "A, B" the first round
        // takes 0 to 1 and moves to 3, the second finds no comma and takes 3 to 4, and the next
        // start of 6 is past the size of 4, so the loop ends.
        for (std::size_t at = 0, comma; at <= list.size(); at = comma + 2) {
            comma = std::min(list.find(", ", at), list.size());
            scenes.push_back(list.substr(at, comma - at));
        }
    }
    // Guards the parsing above: with an empty or garbled list the loop below would prove little.
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "ZuvoTestScene"), scenes.end());
    for (const std::string& scene : scenes) {
        GameRun run(folder.path, {"--headless", "--scene", scene, "--frames", "30"}, Env());
        EXPECT_EQ(run.Wait(), 0) << scene << "\n" << run.Err();
        // Checked apart from the exit code, so that a run which reports a failed load and still
        // ends with 0 does not pass.
        EXPECT_EQ(run.Err().find("couldn't be loaded"), std::string::npos) << scene << "\n" << run.Err();
        EXPECT_NE(run.Out().find("frames: 30"), std::string::npos) << scene;
    }
}

TEST_F(GameExecutableTest, UnwritableDataFolderIsRefused) {
    // The folder has to exist before the run, since the refusal under test is about writing into
    // it and not about creating it.
    fs::create_directories(DataFolder());
    // Everyone may read and enter the folder but nobody may write, so the result does not depend
    // on which user runs the test.
    fs::permissions(DataFolder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    // Root writes into any folder: run the game as nobody then.
    std::optional<uid_t> uid;
    if (::geteuid() == 0) uid = 65534;
    GameRun run(folder.path, {"--data-dir", DataFolder().string()}, Env(), uid);
    EXPECT_EQ(run.Wait(), 2);
    EXPECT_EQ(run.Err(),
              "casework: --data-dir: " + DataFolder().string() + " cannot be written: Permission denied\n");
    // Gives the owner write permission again, without which entries in the folder could not be
    // deleted. The checks above are non-fatal, so this line is reached even when they fail.
    fs::permissions(DataFolder(), fs::perms::owner_all);
}

TEST_F(GameExecutableTest, AcceptedOptionsRunTheFramesTheyAskFor) {
    Write("remote.json", "{\"level\": 3}");
    struct Case {
        std::vector<std::string> args;
        std::string frames;
    };
    // The rows with --seconds show 60 frames to a second: 0.5 gives 30 and the default of 10 gives
    // 600. When both limits are set the smaller one ends the run, so 0.25 seconds stops at 15
    // although 100 frames were allowed.
    const std::vector<Case> cases = {
        {{"--frames", "3"}, "3"},
        {{"--frames", "2", "--frames", "4"}, "4"}, // the last value holds, so make play's defaults give way
        {{"--headless", "--frames", "1"}, "1"},
        {{"--seconds", "0.5"}, "30"},
        {{"--seconds", "0", "--frames", "0"}, "600"}, // 0 is the default: 10 s headless
        {{"--seconds", "0.25", "--frames", "100"}, "15"},
        {{"--seed", "18446744073709551615", "--frames", "1"}, "1"},
        {{"--remote-config", "{dir}/remote.json", "--frames", "1"}, "1"},
        {{"--log-level", "error", "--frames", "1"}, "1"},
        {{"--platform", "ios", "--frames", "1"}, "1"},
        {{"--platform", "ios", "--platform", "android", "--frames", "2"}, "2"},
    };
    for (const auto& c : cases) {
        auto args = Args(c.args);
        // The common arguments go in front, so the row's own options come last on the command
        // line.
        args.insert(args.begin(), {"--headless", "--data-dir", DataFolder().string()});
        GameRun run(folder.path, args, Env());
        EXPECT_EQ(run.Wait(), 0) << run.Err();
        // The newline is part of the comparison; without it an expected "1" would also accept "15"
        // or "100".
        EXPECT_TRUE(run.Out().starts_with("frames: " + c.frames + "\n")) << c.args[0] << ": " << run.Out();
    }
    // The framework's first-run preferences are set at start.
    EXPECT_TRUE(fs::exists(DataFolder() / "prefs.json"));
    // The rows share one data folder, so these checks speak for the runs together and not for each
    // single one.
    EXPECT_TRUE(fs::exists(DataFolder() / "log.txt"));
    EXPECT_FALSE(fs::exists(folder / "xdg")) << "the default folder is never touched with --data-dir";
}

TEST_F(GameExecutableTest, DefaultDataFolderFollowsXdgThenHome) {
    struct Case {
        GameRun::Env env;
        fs::path folder;
    };
    // The second row unsets XDG_DATA_HOME explicitly, because a value in the test process's own
    // environment would otherwise reach the child and hide the fallback to HOME.
    const std::vector<Case> cases = {
        {Env(), DefaultFolder()},
        {{{"CASEWORK_TEST_DATA_ROOT", std::nullopt},
          {"XDG_DATA_HOME", std::nullopt},
          {"HOME", (folder / "home").string()}},
         folder / "home" / ".local" / "share" / "Casework"},
    };
    for (const auto& c : cases) {
        GameRun run(folder.path, {"--headless", "--frames", "1"}, c.env);
        EXPECT_EQ(run.Wait(), 0) << run.Err();
        EXPECT_TRUE(fs::exists(c.folder / "log.txt")) << c.folder;
        EXPECT_TRUE(fs::exists(c.folder / "prefs.json")) << c.folder;
    }
}

TEST_F(GameExecutableTest, HelpShowsDefaultsAndScenesAndVersionShowsBothVersions) {
    GameRun help(folder.path, {"--help"}, Env());
    EXPECT_EQ(help.Wait(), 0);
    const std::string text = help.Out();
    // The entry with "here:" expects the path worked out from this run's environment, not just the
    // general rule.
    const std::vector<std::string> texts = {"10 headless, 30 otherwise",
                                            "Default (also 0): no frame limit",
                                            "$XDG_DATA_HOME/Casework",
                                            "~/.local/share/Casework",
                                            "(here: " + DefaultFolder().string() + ")",
                                            "one of ZuvoMainScene",
                                            "Default: ZuvoMainScene",
                                            "Default: debug",
                                            "Default: from the clock",
                                            "Exit codes: 0"};
    for (const auto& shown : texts)
        EXPECT_NE(text.find(shown), std::string::npos) << shown;

    GameRun version(folder.path, {"--version"}, Env());
    EXPECT_EQ(version.Wait(), 0);
    EXPECT_EQ(version.Out(), "casework 1.0.0 (framework 2.4.16)\n");
    // Placed after both runs, so it covers --help and --version alike.
    EXPECT_FALSE(fs::exists(folder / "xdg"));
}

TEST_F(GameExecutableTest, EachRunStartsANewLogAndKeepsThePreviousOne) {
    const std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir",
                                           DataFolder().string()};
    // Three runs are the fewest that show the limit: log.txt then holds the third, log-prev.txt
    // the second, and the first must be gone rather than moved to yet another name.
    for (int i = 0; i < 3; ++i) {
        GameRun run(folder.path, args, Env());
        ASSERT_EQ(run.Wait(), 0) << run.Err();
    }
    // A time with three decimals, one of three levels, then the message. The whole line has to
    // match, so a message that spilled onto a second line would fail.
    const std::regex line(R"(\d+\.\d{3} (debug|warning|error): .*)");
    for (const char* name : {"log.txt", "log-prev.txt"}) {
        auto lines = Lines(ReadText(DataFolder() / name));
        ASSERT_FALSE(lines.empty()) << name;
        // Counts the start-up message, which tells one run from several: 0 would mean a cut log
        // and 2 an appended one.
        int boots = 0;
        for (const auto& l : lines) {
            EXPECT_TRUE(std::regex_match(l, line)) << name << ": " << l;
            boots += l.ends_with("debug: Boot scene started");
        }
        EXPECT_EQ(boots, 1) << name << " holds one run";
    }
    EXPECT_FALSE(fs::exists(DataFolder() / "log-prev-prev.txt"));
}

TEST_F(GameExecutableTest, SignalQuitsLikeANormalEndAndWritesPreferencesAndSave) {
    for (int signal : {SIGINT, SIGTERM}) {
        // Without this the SIGTERM round would find the boot line in the log of the SIGINT round
        // and send its signal before the game is ready.
        fs::remove_all(DataFolder());
        // Real-time pacing: the run would take ten minutes unless the signal ends it.
        GameRun run(folder.path, {"--seconds", "600", "--data-dir", DataFolder().string()}, Env());
        // A process test: wait, bounded, for the first frame to have run.
        bool started = false;
        // At most 6000 pauses of 10 ms, about a minute. A log that does not exist yet reads as
        // empty text, so polling can begin at once.
        for (int i = 0; i < 6000 && !started; ++i) {
            started = ReadText(DataFolder() / "log.txt").find("Boot scene started") != std::string::npos;
            if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // On failure the test returns here, and the destructor of the run kills the child instead
        // of leaving it for ten minutes.
        ASSERT_TRUE(started) << run.Err();
        run.Signal(signal);
        EXPECT_EQ(run.Wait(), 128 + signal) << run.Err();
        // The exit code alone cannot tell: Wait gives 130 for SIGINT both when the game returns
        // 130 itself and when the signal kills it.
        EXPECT_FALSE(run.KilledBySignal()) << "the game ends itself after the quit";
        EXPECT_TRUE(run.Out().starts_with("frames: ")) << run.Out();
        EXPECT_TRUE(fs::exists(DataFolder() / "prefs.json"));
        EXPECT_TRUE(fs::exists(DataFolder() / "Save.dat"));
        auto log = ReadText(DataFolder() / "log.txt");
        EXPECT_NE(log.find("Quitting on signal " + std::to_string(signal)), std::string::npos) << log;
        EXPECT_NE(log.find("Writing save data to disk..."), std::string::npos) << log;
    }
}

TEST(QuitSignalsDeathTest, FirstSignalIsNotedAndASecondEndsTheProcessAtOnce) {
    for (int signal : {SIGINT, SIGTERM}) {
        // The statement runs in a child process, so the handlers and the raised signals do not
        // touch the test program. Exit code 3 means the first signal was not recorded and 4 means
        // the second was survived; either one fails the check, which wants death by that same
        // signal.
        EXPECT_EXIT(
            {
                game::QuitSignals::Install();
                std::raise(signal);
                if (game::QuitSignals::Received() != signal) std::_Exit(3);
                std::raise(signal);
                std::_Exit(4);
            },
            ::testing::KilledBySignal(signal), "");
    }
}

} // namespace
