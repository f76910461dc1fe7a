#pragma once

#include <string>

#include "engine/core/Application.h"

namespace engine {

// The progression-analytics SDK's own status values.
enum class ProgressionAnalyticsStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// The progression-analytics SDK: a platform list with a game key and a secret key per platform, switches,
// initialisation, and progression events of up to three parts. Events sent before Initialize, while
// submission is off, or that the SDK finds invalid (Undefined status, empty first part, a third part
// without a second) are dropped.
class IProgressionAnalytics {
public:
    virtual ~IProgressionAnalytics() = default;

    // The SDK's settings: the platform list, in order, and the keys at each index.
    virtual int PlatformCount() const = 0;
    virtual bool IsPlatformSupported(RuntimePlatform platform) const = 0;
    // -1 when the platform is not in the list.
    virtual int PlatformIndex(RuntimePlatform platform) const = 0;
    // Appends the platform with empty keys (nothing when it is already there).
    virtual void AddPlatform(RuntimePlatform platform) = 0;
    virtual void RemovePlatform(int index) = 0;
    virtual void UpdateGameKey(int index, const std::string& gameKey) = 0;
    virtual void UpdateSecretKey(int index, const std::string& secretKey) = 0;
    // The SDK's informational log lines, in builds and in the editor.
    virtual void SetInfoLogBuild(bool enabled) = 0;
    virtual void SetInfoLogEditor(bool enabled) = 0;

    // The SDK's scene object goes active.
    virtual void Activate() = 0;
    // Starts the SDK with the keys of the running platform (the Android entry off iOS); without both
    // keys it stays uninitialised.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetEnabledEventSubmission(bool enabled) = 0;

    virtual void AddProgressionEvent(ProgressionAnalyticsStatus status, const std::string& progression01,
                                     const std::string& progression02 = "",
                                     const std::string& progression03 = "") = 0;
};

} // namespace engine
