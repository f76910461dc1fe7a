/*
 * Starts the game executable in a child process and gives tests its exit code and output. The
 * constructor forks and returns at once, Signal can reach the running child, and Wait blocks until
 * it has ended. Out and Err read the files behind its output streams, so they are complete only
 * after Wait.
 */
#pragma once

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game::testing {

// A file that is missing or cannot be opened gives an empty string, not an error.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline at the end adds no empty last line, and empty text gives no lines.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The built game as a child process, its output going to files in `folder`, with the environment of
// this process changed by `env` (an empty optional unsets a variable), as user `uid` when given.
class GameRun {
public:
    using Env = std::map<std::string, std::optional<std::string>>;

    GameRun(const std::filesystem::path& folder, const std::vector<std::string>& args, const Env& env = {},
            std::optional<uid_t> uid = std::nullopt)
        : outFile(folder / "stdout.txt"), errFile(folder / "stderr.txt") {
        // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
        std::vector<std::string> envText;
        // Variables named in env are left out here, so an override does not appear twice and an
        // unset one disappears.
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (!env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
        }
        for (const auto& [name, value] : env)
            if (value) envText.push_back(name + "=" + *value);
        // Filled only once envText is complete: these are pointers into its strings, and a later
        // push_back could move them.
        std::vector<char*> envp;
        for (auto& e : envText)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argText{CASEWORK_EXECUTABLE};
        argText.insert(argText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argText)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        pid = ::fork();
        if (pid != 0) return;
        int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // The group goes first, because after setuid the process may no longer have the right to
        // change it. The output files are already open by now, so the new user needs no access to
        // them.
        if (uid && (::setgid(*uid) != 0 || ::setuid(*uid) != 0)) ::_exit(126);
        ::execve(CASEWORK_EXECUTABLE, argv.data(), envp.data());
        ::_exit(127);
    }
    // A copy would be a second owner that kills and reaps the same child.
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    ~GameRun() {
        if (!waited && pid > 0) {
            ::kill(pid, SIGKILL);
            Wait();
        }
    }

    // Meant for the time before Wait; afterwards the system may give the process number to another
    // process.
    void Signal(int signal) const { ::kill(pid, signal); }

    // The exit code, or 128 + the signal that ended it.
    int Wait() {
        // A child can be reaped only once, so later calls return the stored result.
        if (!waited) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            waited = true;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            killedBySignal = WIFSIGNALED(status);
        }
        return exitCode;
    }
    bool KilledBySignal() {
        Wait();
        return killedBySignal;
    }
    std::string Out() const { return ReadText(outFile); }
    std::string Err() const { return ReadText(errFile); }

private:
    std::filesystem::path outFile;
    std::filesystem::path errFile;
    pid_t pid = -1;
    bool waited = false;
    bool killedBySignal = false;
    int exitCode = -1;
};

} // namespace game::testing
