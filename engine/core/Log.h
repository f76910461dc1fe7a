#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Debug = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
    const Object* context; // valid only during the call to a sink
};

// The engine's log. Texts reach every sink byte for byte, secrets masked (Secrets::Mask); the console
// adds the level in front, the file the seconds since the log's first use and the level.
// Safe to call from any thread.
class Log {
public:
    static void Debug(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // Lines below this level are not printed to stderr (other sinks see everything).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    static void SetConsoleEnabled(bool enabled);
    // Writes every line to this file from now on, one run a file: a file already there is kept as
    // "<name>-prev<extension>" (log.txt becomes log-prev.txt), replacing the one kept before. An empty
    // path closes it. Lines read "12.345 warning: text".
    static void SetFile(const std::filesystem::path& path);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records what was logged while it lives; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    // Entries whose text contains the fragment.
    int Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
    int sinkId;
};

} // namespace engine
