/*
 * Turns level, ad and named events into calls on the analytics backends. A level start stores a
 * CustomDuration, and the end with the same index and id takes it out to learn the elapsed time;
 * both then go through TrackProgression, which sends one named event and one event to the
 * progression SDK. Ad callbacks share CountAd, which raises a counter and may send an attribution
 * event. The settings and handlers given to Construct are not owned and must outlive this object.
 */
#include "framework/analytics/ZuvoAnalytics.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/IProgressionAnalytics.h"
#include "framework/analytics/AttributionWrapper.h"
#include "framework/analytics/ConversionValueHandler.h"
#include "framework/analytics/CrashReportWrapper.h"
#include "framework/analytics/DayIndexTracker.h"
#include "framework/analytics/EventAnalyticsWrapper.h"
#include "framework/analytics/ReachLevelHandler.h"
#include "framework/analytics/SocialEventsWrapper.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

namespace {

// An empty text counts as blank too, since all_of over no characters is true.
bool IsNullOrWhiteSpace(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// A number outside the enumeration is sent to the SDK as Start, although the log and the named
// event show the number itself.
engine::ProgressionAnalyticsStatus SdkStatus(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Complete:
        return engine::ProgressionAnalyticsStatus::Complete;
    case ProgressionStatus::Fail:
        return engine::ProgressionAnalyticsStatus::Fail;
    default:
        return engine::ProgressionAnalyticsStatus::Start;
    }
}

// Level 3 with the id "abc" reads "[3,abc]".
std::string LevelText(int levelIndex, const std::string& levelId) {
    // Appended piece by piece: GCC 12 warns -Wrestrict falsely on "literal" + temporary.
    std::string text("[");
    text.append(std::to_string(levelIndex)).append(",").append(levelId).append("]");
    return text;
}

// The fixed word "level" becomes progression01 and so the first piece of the name the progression
// SDK receives.
ProgressionData LevelRecord(ProgressionStatus status, int levelIndex, const std::string& levelId,
                            const std::string& statusValue, float duration) {
    return ProgressionData::Make(status, statusValue, "level", levelIndex, levelId, duration);
}

} // namespace

void ZuvoAnalytics::Construct(ZuvoFrameworkSettings& zuvoFrameworkSettings,
                              ConversionValueHandler* conversionValueHandler,
                              ReachLevelHandler* reachLevelHandler) {
    _zuvoFrameworkSettings = &zuvoFrameworkSettings;
    _conversionValueHandler = conversionValueHandler;
    _reachLevelHandler = reachLevelHandler;
}

void ZuvoAnalytics::Init(bool /*consent*/) {
    SocialEventsWrapper::Init();
    engine::AnalyticsSdk::Progression().Initialize();
    CrashReportWrapper::SetCollectionEnabled(true);
    if (engine::Preferences::GetInt(NewInstallSentKey, 0) == 0) {
        // Saved before the event goes: a crash right after must not send it again.
        engine::Preferences::SetInt(NewInstallSentKey, 1);
        engine::Preferences::Save();
        TrackEvent("NewInstall");
    }
}

void ZuvoAnalytics::InitMMP() {
    AttributionWrapper::Init();
    // Without settings the attribution SDK still starts and only the day milestones are skipped.
    if (_zuvoFrameworkSettings) DayIndexTracker(*_zuvoFrameworkSettings).Initialize();
}

void ZuvoAnalytics::OnGameStarted(int levelIndex, const std::string& levelId, const std::string& status) {
    // OnGamePlayed leaves both keys alone, so after a level ends they still describe the last one
    // started.
    CrashReportWrapper::SetLevelIdKey(levelId);
    CrashReportWrapper::SetLevelKey(std::to_string(levelIndex));
    if (_reachLevelHandler) _reachLevelHandler->OnGameStarted(levelIndex);
    engine::Log::Debug("Adding duration" + LevelText(levelIndex, levelId));
    CustomDuration duration(levelIndex, levelId);
    // A new start of a level still pending (a second start of the same attempt, or an attempt left
    // without an end) replaces it: the next end measures from this start, and the list stays bounded.
    std::erase_if(_durations, [&](const CustomDuration& pending) { return pending.IsEqual(duration); });
    _durations.push_back(std::move(duration));
    TrackProgression(LevelRecord(ProgressionStatus::Start, levelIndex, levelId, status, 0.0f));
}

// Closes the attempt that OnGameStarted recorded. An end without a recorded start logs an error
// but is still reported, with a duration of 0, so the result itself is not lost.
void ZuvoAnalytics::OnGamePlayed(int levelIndex, const std::string& levelId, bool isSuccessful,
                                 const std::string& status) {
    const CustomDuration wanted(levelIndex, levelId);
    float duration = 0.0f;
    auto found = std::find_if(_durations.begin(), _durations.end(),
                              [&](const CustomDuration& pending) { return pending.IsEqual(wanted); });
    if (found != _durations.end()) {
        // The duration is read before the erase, which destroys the element. Removing it also
        // means that a second end of the same attempt finds nothing and takes the error branch.
        duration = found->Duration();
        _durations.erase(found);
    } else {
        engine::Log::Error("Custom Duration List does not have an item registered with " +
                           LevelText(levelIndex, levelId));
    }
    TrackProgression(LevelRecord(isSuccessful ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                 levelIndex, levelId, status, duration));
}

void ZuvoAnalytics::SetABDetails(const std::string& keyValue) {
    ZuvoLog::Log(Tag, "User Has AB Test: " + keyValue + " ");
    // The whole text serves as the event's name, with no parameters, so each distinct key and
    // value pair makes an event of its own.
    TrackEvent(keyValue);
}

// Sends one record in two shapes. For "level", 3 and "abc" the named event carries the fields as
// separate parameters, while the progression SDK gets the single name "level_3_abc". With a blank
// id the parameter is left out and the name is "level_3".
void ZuvoAnalytics::TrackProgression(const ProgressionData& data) {
    ZuvoLog::Log(Tag, "# Progression # " + data.ToString());
    std::string firstPart = data.progression01 + "_" + std::to_string(data.progression01IntValue);
    engine::AnalyticsParameters parameters;
    parameters.push_back({"progressionStatus", ToString(data.progressionStatus)});
    if (!IsNullOrWhiteSpace(data.statusValue)) parameters.push_back({"statusValue", data.statusValue});
    parameters.push_back({"progression01", data.progression01});
    // Numbers are passed as numbers here; the social backend keeps them so, and the
    // event-analytics wrapper turns them into text.
    parameters.push_back({"progression01IntValue", data.progression01IntValue});
    parameters.push_back({"progression01Duration", data.progression01Duration});
    if (!IsNullOrWhiteSpace(data.progression01StringValue)) {
        parameters.push_back({"progression01StringValue", data.progression01StringValue});
        firstPart += "_" + data.progression01StringValue;
    }
    TrackEvent("progression", parameters);
    // Only the status and the joined name go here: the duration and statusValue travel in the
    // named event alone.
    engine::AnalyticsSdk::Progression().AddProgressionEvent(SdkStatus(data.progressionStatus), firstPart, "",
                                                            "");
}

void ZuvoAnalytics::OnImpressionTrackedEvent(const std::string& payload) {
    // Calling TrackEvent or a counter from here would take main-thread-only code onto the ad SDK's
    // thread.
    AttributionWrapper::TrackAdRevenue(payload);
}

void ZuvoAnalytics::OnBannerRefresh(bool isPlainMediation) {
    // The member pointers choose the banner's getter, setter and watch id, so one CountAd serves
    // the three ad kinds. Unlike the other kinds, a banner sends no named event.
    CountAd(&ConversionValueHandler::BannerCount, &ConversionValueHandler::SetBannerCount,
            &ImpressionWatchDetails::bannerWatchEventId, isPlainMediation);
}

void ZuvoAnalytics::OnInterstitialShown(const std::string& placement, bool isPlainMediation) {
    TrackEvent("interstitial_shown", {{"placement", placement}});
    CountAd(&ConversionValueHandler::InterstitialCount, &ConversionValueHandler::SetInterstitialCount,
            &ImpressionWatchDetails::interstitialWatchEventId, isPlainMediation);
}

void ZuvoAnalytics::OnRewardedShown(const std::string& placement) {
    // Nothing is counted at this point: the rewarded counter and the watch event wait for
    // OnRewardedComplete.
    TrackEvent("rewarded_trigger", {{"placement", placement}});
}

void ZuvoAnalytics::OnRewardedComplete(const std::string& placement, bool isPlainMediation) {
    TrackEvent("rewarded_shown", {{"placement", placement}});
    CountAd(&ConversionValueHandler::RewardedCount, &ConversionValueHandler::SetRewardedCount,
            &ImpressionWatchDetails::rewardedWatchEventId, isPlainMediation);
}

// The two halves are independent. The counter rises whatever isPlainMediation says, for example
// from 4 to 5, and the flag holds back only the watch event. A missing conversion handler likewise
// skips the counter but not the watch event.
void ZuvoAnalytics::CountAd(int (ConversionValueHandler::*count)() const,
                            void (ConversionValueHandler::*setCount)(int),
                            ZuvoPlatformSpecificString ImpressionWatchDetails::*watchEventId,
                            bool isPlainMediation) {
    if (_conversionValueHandler) {
        // A stored count may be anything: it stays at the top instead of wrapping.
        const int counted = (_conversionValueHandler->*count)();
        if (counted < std::numeric_limits<int>::max()) (_conversionValueHandler->*setCount)(counted + 1);
    }
    if (isPlainMediation || !_zuvoFrameworkSettings) return;
    // An empty id for the running platform means nothing is watched.
    std::string eventId = (_zuvoFrameworkSettings->ImpressionWatch().*watchEventId).Value();
    if (!eventId.empty()) AttributionWrapper::TrackEvent(eventId);
}

// With the placement "shop" the log line ends "interstitial_shown  ***** placement : shop".
void ZuvoAnalytics::TrackEvent(const std::string& name, const engine::AnalyticsParameters& parameters) {
    std::string text = "Tracking Regular Event : " + name;
    for (const auto& parameter : parameters)
        text += "  ***** " + parameter.name + " : " + parameter.value.ToString();
    ZuvoLog::Log(Tag, text);
    SocialEventsWrapper::LogAppEvent(name, parameters);
    EventAnalyticsWrapper::LogAppEvent(name, parameters);
}

// Does not pass through the overload with parameters, so a subclass that wants to see every event
// must override both.
void ZuvoAnalytics::TrackEvent(const std::string& name) {
    ZuvoLog::Log(Tag, "Tracking Regular Event : " + name);
    SocialEventsWrapper::LogAppEvent(name);
    EventAnalyticsWrapper::LogAppEvent(name);
}

void ZuvoAnalytics::SetUserProperty(const std::string& text) {
    EventAnalyticsWrapper::SetUserProperty(text);
}

void ZuvoAnalytics::SetConsent(bool hasConsent) {
    EventAnalyticsWrapper::SetCollectionEnabled(hasConsent);
    engine::AnalyticsSdk::Progression().SetEnabledEventSubmission(hasConsent);
}

} // namespace framework
