#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/IProgressionAnalytics.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SecretDigest.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The progression-analytics SDK as it behaves here: Initialize takes effect at once; events are recorded
// as outside calls ("progression"); keys are kept only as digests and recorded masked. While its info
// log is on (both switches start on) it writes a debug line per event.
class SimulatedProgressionAnalytics final : public IProgressionAnalytics, public EngineSubsystem {
public:
    int PlatformCount() const override { return static_cast<int>(platforms.size()); }
    bool IsPlatformSupported(RuntimePlatform platform) const override { return PlatformIndex(platform) >= 0; }
    int PlatformIndex(RuntimePlatform platform) const override;
    void AddPlatform(RuntimePlatform platform) override;
    void RemovePlatform(int index) override;
    void UpdateGameKey(int index, const std::string& gameKey) override;
    void UpdateSecretKey(int index, const std::string& secretKey) override;
    void SetInfoLogBuild(bool enabled) override;
    void SetInfoLogEditor(bool enabled) override;

    void Activate() override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void SetEnabledEventSubmission(bool enabled) override;

    void AddProgressionEvent(ProgressionAnalyticsStatus status, const std::string& progression01,
                             const std::string& progression02 = "",
                             const std::string& progression03 = "") override;

    // --- What happened ---
    std::vector<RuntimePlatform> Platforms() const;
    // Whether the key at the platform's entry is this text (false when the platform is not listed).
    bool GameKeyMatches(RuntimePlatform platform, std::string_view gameKey) const;
    bool SecretKeyMatches(RuntimePlatform platform, std::string_view secretKey) const;
    bool InfoLogBuild() const { return infoLogBuild; }
    bool InfoLogEditor() const { return infoLogEditor; }
    bool IsActive() const { return active; }
    bool IsEventSubmissionEnabled() const { return submissionEnabled; }
    // Every call; "AddProgressionEvent" {status, progression01, progression02, progression03} carries
    // "dropped" with the reason when the SDK did not send it.
    const SdkCallLog& Calls() const { return calls; }

private:
    struct Platform {
        RuntimePlatform platform;
        SecretDigest gameKey;
        SecretDigest secretKey;
    };
    bool InfoLog() const;

    SdkCallLog calls{"progression"};
    std::vector<Platform> platforms;
    bool infoLogBuild = true;
    bool infoLogEditor = true;
    bool active = false;
    bool initialized = false;
    bool submissionEnabled = true;
};

} // namespace engine
