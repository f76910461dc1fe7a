#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/ICrashReporter.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The crash reporter as it behaves here: it keeps the user id, the current custom keys and the log
// lines, and records each of them as an outside call ("crash") while collection is on (with
// {"dropped": "collection disabled"} in its own log otherwise).
class SimulatedCrashReporter final : public ICrashReporter, public EngineSubsystem {
public:
    void SetCollectionEnabled(bool enabled) override;
    bool IsCollectionEnabled() const override { return collectionEnabled.load(); }
    void SetUserId(const std::string& userId) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void Log(const std::string& message) override;
    void LogException(const std::exception& exception) override;

    // --- What happened ---
    // "SetCollectionEnabled" {enabled}, "SetUserId" {userId}, "SetCustomKey" {key, value}, "Log"
    // {message}, "LogException" {type, message}.
    const SdkCallLog& Calls() const { return calls; }
    std::string UserId() const;
    // The latest value of every key.
    std::map<std::string, std::string> CustomKeys() const;
    std::vector<std::string> LogLines() const;

private:
    void Send(std::string call, nlohmann::json args);

    SdkCallLog calls{"crash"};
    std::atomic<bool> collectionEnabled{true};
    mutable std::mutex mutex;
    std::string userId;
    std::map<std::string, std::string> customKeys;
    std::vector<std::string> logLines;
};

} // namespace engine
