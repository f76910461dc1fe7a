#pragma once

#include <exception>
#include <string>

namespace framework {

// The framework's only way to the crash reporter. Enabled from first use; every call does nothing
// while disabled.
class CrashReportWrapper {
public:
    static constexpr const char* LevelKey = "levelNumber";
    static constexpr const char* LevelIdKey = "levelId";

    // With consent, asks the platform for the advertising id and makes it the reporter's user id, but
    // only when the platform allows tracking: a limited (all zeros) or failed answer names nobody.
    static void InitKeys(bool hasConsent);
    static void SetLevelKey(const std::string& value);
    static void SetLevelIdKey(const std::string& value);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void SetCollectionEnabled(bool enabled);
    static void Log(const std::string& message);
    static void LogException(const std::exception& exception);

private:
    static bool isEnabled;
};

} // namespace framework
