/*
 * Takes log lines from any thread and hands each one to stderr, an optional file and the
 * registered sinks, in that order. The level shortcuts end in Write, which masks secrets before
 * any output sees the text. Settings, file and sinks live in one LogState behind one mutex, and
 * that mutex stays held while sinks run. LogCapture is itself a sink: it stores copies of entries
 * under its own mutex, so reading them does not need the log's lock.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>

#include <fmt/format.h>

#include "engine/core/Secrets.h"

namespace engine {

namespace {

struct LogState {
    // Recursive because the same thread comes back in: SetFile calls Write while holding it, and a
    // sink called by Write may log or change the sinks.
    std::recursive_mutex mutex;
    LogLevel consoleLevel = LogLevel::Debug;
    bool consoleEnabled = true;
    std::ofstream file;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    // Set when State() first runs, so the times in the file count from the first use of the log,
    // not from process start.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// A function-local static is built on first call, so logging also works from the static
// initializers of other files.
LogState& State() {
    static LogState state;
    return state;
}

const char* Name(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "";
}

} // namespace

void Log::Debug(std::string_view text, const Object* context) {
    Write(LogLevel::Debug, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

// Masks a private copy before taking the lock, so the caller's text stays untouched and the
// masking does not hold up other threads.
void Log::Write(LogLevel level, std::string_view given, const Object* context) {
    std::string text(given);
    Secrets::MaskInPlace(text);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Relies on the numeric order of LogLevel: with the console level at Warning (1), Debug (0) is
    // skipped and Error (2) is printed.
    if (s.consoleEnabled && level >= s.consoleLevel) {
        // The console shows the level of warnings and errors only.
        const char* name = level == LogLevel::Debug ? "" : Name(level);
        // The text goes in as an argument with its length, never as the format, so percent signs
        // in a message print as they are.
        std::fprintf(stderr, "%s%s%.*s\n", name, *name ? ": " : "", static_cast<int>(text.size()),
                     text.data());
    }
    if (s.file.is_open()) {
        std::chrono::duration<double> since = std::chrono::steady_clock::now() - s.start;
        s.file << fmt::format("{:.3f} {}: {}\n", since.count(), Name(level), text);
        // Flushed line by line, so what was logged before a crash is already out of the stream's
        // buffer.
        s.file.flush();
    }
    if (s.sinks.empty()) return;
    // Moves the text away, so this has to stay after the console and file output.
    LogEntry entry{level, std::move(text), context};
    // A sink may add or remove sinks; work on a copy.
    auto sinks = s.sinks;
    // Runs in id order with the lock held. Since this is the copy, a sink removed by an earlier
    // sink in this loop still gets this entry.
    for (auto& [id, sink] : sinks)
        sink(entry);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
    std::lock_guard lock(State().mutex);
    return State().consoleLevel;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

void Log::SetFile(const std::filesystem::path& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // Drops error flags left by an earlier failed open or write.
    s.file.clear();
    if (path.empty()) return;
    // The error_code overloads keep file system trouble from throwing. A folder that could not be
    // made shows up below as a file that does not open.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string keepFailed;
    if (std::filesystem::exists(path, ec)) {
        auto previous = path;
        previous.replace_filename(path.stem().string() + "-prev" + path.extension().string());
        std::filesystem::rename(path, previous, ec);
        if (ec) keepFailed = "Could not keep the last log as " + previous.string() + ": " + ec.message();
    }
    // A last log that could not be kept aside is appended to rather than lost.
    s.file.open(path, keepFailed.empty() ? std::ios::trunc : std::ios::app);
    // These calls lock the mutex again. The first warning reaches only the console and sinks; the
    // second also becomes this run's first line in the file.
    if (!s.file.is_open())
        Write(LogLevel::Warning, "Cannot write the log file " + path.string());
    else if (!keepFailed.empty())
        Write(LogLevel::Warning, keepFailed);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and a removed one is not handed out again, so a stale id cannot remove
    // someone else's sink.
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at one address until it is removed. The
    // context is stored as null because the object may be gone when the entry is read.
    sinkId = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex);
        entries.push_back(LogEntry{e.level, e.text, nullptr});
    });
}

LogCapture::~LogCapture() {
    // Waits for a Write running on another thread, since that holds the log's mutex while calling
    // sinks. Afterwards nothing touches entries any more.
    Log::RemoveSink(sinkId);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (auto& e : entries)
        out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (auto& e : entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}

// Matches the whole text of an entry; Count is the one that looks for fragments.
bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex);
    for (auto& e : entries)
        if (e.text == text) return true;
    return false;
}

// Counts entries, not occurrences: "an" in "banana" adds one. An empty fragment matches every
// entry.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& e : entries)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

} // namespace engine
