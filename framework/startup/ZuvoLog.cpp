/*
 * Sends each tagged message down two paths: first to the OnLog listeners, then, if the shared
 * level allows it, to the engine log as one formatted line. The level is a single file-wide value,
 * so one SetLogLevel call affects every later message.
 */
#include "framework/startup/ZuvoLog.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace framework {

namespace {

// ERROR until the boot handler copies the settings' level in, so nothing chatty leaks before that.
ZuvoLogLevel level = ZuvoLogLevel::ERROR;

void Raise(const std::string& tag, const std::string& message) {
    auto& event = ZuvoLog::OnLog();
    if (event.HasListeners()) event.Invoke(tag, message);
}

} // namespace

const std::string ZuvoLog::TAG = "ZuvoFramework";

void ZuvoLog::Log(const std::string& tag, const std::string& message) {
    Raise(tag, message);
    if (level > ZuvoLogLevel::WARNING) engine::Log::Debug(Format(tag, message));
}

void ZuvoLog::LogW(const std::string& tag, const std::string& message) {
    Raise(tag, message);
    // At WARNING (1) this passes as 1 > 0, while the test in Log, 1 > 1, fails and the one in
    // LogE, 1 >= 0, holds.
    if (level > ZuvoLogLevel::ERROR) engine::Log::Warning(Format(tag, message));
}

void ZuvoLog::LogE(const std::string& tag, const std::string& message) {
    Raise(tag, message);
    if (level >= ZuvoLogLevel::ERROR) engine::Log::Error(Format(tag, message));
}

std::string ZuvoLog::Format(const std::string& tag, const std::string& message) {
    return engine::DateTime::Now().ToString() + " - " + TAG + "/" + tag + ": " + message;
}

void ZuvoLog::SetLogLevel(ZuvoLogLevel value) {
    level = value;
}

ZuvoLogLevel ZuvoLog::GetLogLevel() {
    return level;
}

engine::Event<const std::string&, const std::string&>& ZuvoLog::OnLog() {
    // Built on first use, so code that subscribes during static initialisation finds a live event.
    static engine::Event<const std::string&, const std::string&> event;
    return event;
}

} // namespace framework
