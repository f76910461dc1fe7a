#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/IRemoteConfigService.h"
#include "engine/time/Cancellation.h"
#include "engine/time/Task.h"
#include "framework/analytics/ZuvoAnalytics.h"

namespace framework {

class ZuvoFrameworkSettings;

// The framework's remote configuration: hands the settings' remote-configured fields to the service as
// defaults, fetches, overwrites those fields with the service's values, and ends the start-up's remote
// step exactly once, on the fetch or after a 4 s time-out, whichever comes first. Main thread only.
class ZuvoRemoteConfig {
public:
    static const std::string TAG; // "ZuvoRemoteConfig"
    static constexpr const char* FirstOpenTimeKey = "ZaziVezov.Framework.Config.FirstOpenTime";
    static constexpr const char* ABTestKey = "ABTestKey";
    static constexpr double CompleteTimeoutSeconds = 4.0;
    static constexpr double CacheExpirationSeconds = 3.0 * 60.0 * 60.0;

    ZuvoRemoteConfig() = default;
    virtual ~ZuvoRemoteConfig();
    ZuvoRemoteConfig(const ZuvoRemoteConfig&) = delete;
    ZuvoRemoteConfig& operator=(const ZuvoRemoteConfig&) = delete;

    // Without an analytics binding, events go through a router of its own (ZuvoAnalytics made here).
    void Construct(ZuvoFrameworkSettings& zuvoFrameworkSettings, ZuvoAnalytics* zuvoAnalytics);

    // Starts the remote step. `consent` is not used. onDependencyCheck runs once the service has
    // answered its dependency check, whatever the answer, possibly after the step has completed;
    // onComplete runs once, on the fetch or the time-out. Either may be empty.
    virtual void Init(bool consent, std::function<void()> onDependencyCheck,
                      std::function<void()> onComplete);

    // Fetches (3 h cache lifetime) and then, on the main thread, activates and overwrites the settings.
    engine::Task<> FetchDataAsync();

    // The service's "ABTestKey" text once the step has completed; before that the default's, which no
    // settings field provides, so the empty text.
    std::string GetABKeyValue() const;

    // A ZuvoLog debug line under TAG.
    void DebugLog(const std::string& message) const;

    // Whole seconds since 1970-01-01 UTC of the first open, as decimal text; "0" when never written.
    static std::string FirstOpenTime();
    static void SetFirstOpenTime(const std::string& value);

    bool IsInitialized() const { return isInitialized; }
    // Set when a successful fetch completed the step.
    bool IsFetched() const { return isFetched; }

protected:
    ZuvoFrameworkSettings* zuvoFrameworkSettings = nullptr;
    ZuvoAnalytics& Analytics();
    // A test tool re-arms the step to watch further fetches complete.
    bool isInitialized = false;
    std::function<void()> onComplete;

private:
    void OnDependencyChecked(engine::DependencyStatus status, const std::function<void()>& onDependencyCheck);
    void FetchComplete(const engine::RemoteFetchResult& result);
    engine::Task<> CompleteTimeout(double duration);
    void Complete();

    bool isFetched = false;
    ZuvoAnalytics* zuvoAnalytics = nullptr;
    std::unique_ptr<ZuvoAnalytics> ownAnalytics;
    // Answers of the outside service and the time-out may come after this object is gone.
    engine::LifeOwner life;
    engine::CancellationTokenSource lifetime;
};

} // namespace framework
