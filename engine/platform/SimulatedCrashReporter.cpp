/*
 * Keeps the crash report's context in memory and logs each call. The setters store their value
 * under the mutex, release it, then hand the call to Send, which chooses between outside call and
 * dropped entry.
 */
#include "engine/platform/SimulatedCrashReporter.h"

#include <typeinfo>

#include "engine/di/TypeName.h"

namespace engine {

void SimulatedCrashReporter::SetCollectionEnabled(bool enabled) {
    calls.Add("SetCollectionEnabled", {{"enabled", enabled}});
    collectionEnabled.store(enabled);
}

void SimulatedCrashReporter::SetUserId(const std::string& id) {
    {
        std::lock_guard lock(mutex);
        userId = id;
    }
    Send("SetUserId", {{"userId", id}});
}

void SimulatedCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    {
        std::lock_guard lock(mutex);
        customKeys[key] = value;
    }
    Send("SetCustomKey", {{"key", key}, {"value", value}});
}

void SimulatedCrashReporter::Log(const std::string& message) {
    {
        std::lock_guard lock(mutex);
        logLines.push_back(message);
    }
    Send("Log", {{"message", message}});
}

void SimulatedCrashReporter::LogException(const std::exception& exception) {
    // typeid looks through the reference, so a std::runtime_error is logged under its own type,
    // not as std::exception.
    Send("LogException", {{"type", TypeNameOf(typeid(exception))}, {"message", exception.what()}});
}

// The flag decides only about sending. Callers have stored their value by now, so a user id set
// while collection is off is still returned by UserId.
void SimulatedCrashReporter::Send(std::string call, nlohmann::json args) {
    if (collectionEnabled.load()) {
        calls.AddOutside(std::move(call), std::move(args));
        return;
    }
    args["dropped"] = "collection disabled";
    calls.Add(std::move(call), std::move(args));
}

std::string SimulatedCrashReporter::UserId() const {
    std::lock_guard lock(mutex);
    return userId;
}

std::map<std::string, std::string> SimulatedCrashReporter::CustomKeys() const {
    std::lock_guard lock(mutex);
    return customKeys;
}

std::vector<std::string> SimulatedCrashReporter::LogLines() const {
    std::lock_guard lock(mutex);
    return logLines;
}

} // namespace engine
