#pragma once

#include <exception>
#include <string>

namespace engine {

// The crash reporter: who the player is, custom keys and log lines that go with the next report, and
// non-fatal exception records. Every member is safe from any thread (the advertising id that becomes
// the user id may arrive off the main thread).
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    // Collection is on unless switched off; while off nothing leaves the device.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool IsCollectionEnabled() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void LogException(const std::exception& exception) = 0;
};

} // namespace engine
