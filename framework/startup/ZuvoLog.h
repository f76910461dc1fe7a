#pragma once

#include <string>

#include "engine/core/Event.h"

namespace framework {

enum class ZuvoLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

// The framework's tagged logger. Every call is offered to OnLog listeners whatever the level; only the
// engine line is filtered by it. Main thread only.
class ZuvoLog {
public:
    static const std::string TAG; // "ZuvoFramework"

    // Debug line, written only at DEBUG.
    static void Log(const std::string& tag, const std::string& message);
    // Warning, written at WARNING and DEBUG.
    static void LogW(const std::string& tag, const std::string& message);
    // Error, written at every level.
    static void LogE(const std::string& tag, const std::string& message);

    // "<local date and time> - ZuvoFramework/<tag>: <message>"
    static std::string Format(const std::string& tag, const std::string& message);

    static void SetLogLevel(ZuvoLogLevel level);
    static ZuvoLogLevel GetLogLevel();

    // (tag, message) of every logging call, raised before the engine line is written.
    static engine::Event<const std::string&, const std::string&>& OnLog();
};

} // namespace framework
