/*
 * Runs the remote step of the start-up as a race between a service fetch and a time-out. Init arms
 * the time-out, then asks for the dependency check; its answer reports user properties, hands over
 * the defaults and starts the fetch, whose answer activates and overwrites the settings. Both
 * runners end in Complete unless isInitialized shows that the other got there first. Callbacks
 * given to the service hold a weak life, so they do nothing once the object is gone.
 */
#include "framework/remoteconfig/ZuvoRemoteConfig.h"

#include <coroutine>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Sdk.h"
#include "framework/analytics/AttributionWrapper.h"
#include "framework/analytics/EventAnalyticsWrapper.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/remoteconfig/ZuvoFrameworkSettingsRemoteConfigExtension.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoFrameworkData.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

namespace {

// Suspends a task until the service answers the fetch, and resumes it inside that answer. The awaiter
// lives in the suspended task's frame; an answer that comes after the remote configuration is gone
// touches neither, and the engine ends the frame.
struct FetchAnswer {
    engine::WeakLife life;
    engine::RemoteFetchResult result;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> task) {
        engine::Sdk::RemoteConfig().Fetch(ZuvoRemoteConfig::CacheExpirationSeconds,
                                          [awaiter = this, task](const engine::RemoteFetchResult& answer) {
                                              if (!engine::IsAlive(awaiter->life)) return;
                                              awaiter->result = answer;
                                              task.resume();
                                          });
    }
    engine::RemoteFetchResult await_resume() const { return result; }
};

} // namespace

const std::string ZuvoRemoteConfig::TAG = "ZuvoRemoteConfig";

ZuvoRemoteConfig::~ZuvoRemoteConfig() {
    // Marked dead first, so a service answer arriving from here on is dropped; the cancelled token
    // is the one the time-out waits on.
    life.MarkDead();
    lifetime.Cancel();
}

void ZuvoRemoteConfig::Construct(ZuvoFrameworkSettings& settings, ZuvoAnalytics* analytics) {
    zuvoFrameworkSettings = &settings;
    zuvoAnalytics = analytics;
}

ZuvoAnalytics& ZuvoRemoteConfig::Analytics() {
    // A bound router wins; the own one is made at the first call without a binding and then
    // reused.
    if (zuvoAnalytics) return *zuvoAnalytics;
    if (!ownAnalytics) ownAnalytics = std::make_unique<ZuvoAnalytics>();
    return *ownAnalytics;
}

void ZuvoRemoteConfig::Init(bool /*consent*/, std::function<void()> onDependencyCheck,
                            std::function<void()> onCompleteCallback) {
    onComplete = std::move(onCompleteCallback);
    // Armed before the dependency check, so a check that never answers still ends the step after 4
    // s. onComplete is stored by then, since Complete takes it from the member.
    CompleteTimeout(CompleteTimeoutSeconds).Forget();
    // Written ahead of the check, whose answer reports the stored time as a user property.
    if (ZuvoFrameworkData::IsNewUser())
        SetFirstOpenTime(std::to_string(engine::DateTime::UtcNow().ToUnixSeconds()));
    engine::Sdk::RemoteConfig().CheckDependencies(
        [this, weak = life.Weak(),
         onDependencyCheck = std::move(onDependencyCheck)](engine::DependencyStatus status) {
            if (engine::IsAlive(weak)) OnDependencyChecked(status, onDependencyCheck);
        });
}

void ZuvoRemoteConfig::OnDependencyChecked(engine::DependencyStatus status,
                                           const std::function<void()>& onDependencyCheck) {
    EventAnalyticsWrapper::SetUserProperty("custom_first_open_time", FirstOpenTime());
    if (onDependencyCheck) onDependencyCheck();
    EventAnalyticsWrapper::SetUserProperty("attribution_device_id",
                                           AttributionWrapper::GetAttributionDeviceId());
    // Read now, not at Init: the start-up may have marked the user as returning meanwhile.
    if (ZuvoFrameworkData::IsNewUser()) {
        EventAnalyticsWrapper::SetUserProperty("custom_first_open_version", engine::Application::Version());
        Analytics().TrackEvent("custom_first_open");
    }
    // Without the service or the settings no fetch starts here, and the time-out is left to
    // complete the step.
    if (status != engine::DependencyStatus::Available || !zuvoFrameworkSettings) return;
    EventAnalyticsWrapper::SetIsEnabled(true);
    engine::Sdk::RemoteConfig().SetDefaults(
        ZuvoFrameworkSettingsRemoteConfigExtension::GetConfigValues(*zuvoFrameworkSettings));
    FetchDataAsync().Forget();
}

engine::Task<> ZuvoRemoteConfig::FetchDataAsync() {
    // A named awaiter: g++ 12 relocates a braced temporary awaiter bitwise, which breaks its members.
    FetchAnswer answer{life.Weak(), {}};
    engine::RemoteFetchResult result = co_await answer;
    FetchComplete(result);
}

void ZuvoRemoteConfig::FetchComplete(const engine::RemoteFetchResult& result) {
    // Done for a failed fetch too, and before the overwrite, which reads the service's values key
    // by key.
    engine::Sdk::RemoteConfig().Activate();
    if (zuvoFrameworkSettings) {
        // Whatever goes wrong while overwriting, the step still completes below.
        try {
            ZuvoFrameworkSettingsRemoteConfigExtension::SetConfigValues(*zuvoFrameworkSettings);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Remote config values could not be applied: ") + e.what());
        }
    }
    if (!result.success) ZuvoLog::LogW(TAG, "Fetch failed: " + result.error);
    // An answer at 6 s finds the step completed at 4 s: the settings were still overwritten above,
    // but isFetched stays as it was and no callback runs.
    if (isInitialized) {
        engine::Log::Debug("Completed by Fetch but Game is already started!");
        return;
    }
    // Set before Complete, so the callback can already read IsFetched.
    isFetched = result.success;
    Complete();
}

engine::Task<> ZuvoRemoteConfig::CompleteTimeout(double duration) {
    co_await engine::Delay(duration, false, lifetime.Token());
    if (isInitialized) {
        engine::Log::Debug("Completed by Timeout but Game is already fetched!");
        co_return;
    }
    engine::Log::Debug("Completed by Timeout!");
    Complete();
}

void ZuvoRemoteConfig::Complete() {
    // The flag goes up before the callback, which may ask GetABKeyValue for the service's value.
    // The callback is moved out and the member cleared before the call, so it runs once and one
    // stored during the call is not wiped.
    isInitialized = true;
    std::function<void()> callback = std::move(onComplete);
    onComplete = nullptr;
    if (callback) callback();
}

std::string ZuvoRemoteConfig::GetABKeyValue() const {
    // Also true after a time-out, so the service may be asked before any fetch has answered.
    if (isInitialized) return engine::Sdk::RemoteConfig().GetValue(ABTestKey).StringValue();
    if (!zuvoFrameworkSettings) return {};
    for (const ConfigDetails& entry :
         ZuvoFrameworkSettingsRemoteConfigExtension::GetDefaultConfigDetails(*zuvoFrameworkSettings))
        if (entry.Key == ABTestKey) return entry.Value;
    return {};
}

void ZuvoRemoteConfig::DebugLog(const std::string& message) const {
    ZuvoLog::Log(TAG, message);
}

std::string ZuvoRemoteConfig::FirstOpenTime() {
    return engine::Preferences::GetString(FirstOpenTimeKey, "0");
}

// Overwrites without a check; Init calls it only for a new user, so a returning user's time is
// kept.
void ZuvoRemoteConfig::SetFirstOpenTime(const std::string& value) {
    engine::Preferences::SetString(FirstOpenTimeKey, value);
}

} // namespace framework
