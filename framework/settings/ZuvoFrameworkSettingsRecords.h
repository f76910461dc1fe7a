#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/startup/ZuvoPlatformValues.h"

namespace framework {

// Records held by the framework settings asset. Each has a JSON form whose member names are the field
// names; reading one (FromJson) starts from the current value, so members missing from the JSON keep
// theirs, and throws nlohmann::json::exception on a member of the wrong type.

class AdUnitDetails {
public:
    // "Leave blank if you don't want banner ads in your game"
    ZuvoPlatformSpecificString BannerAdUnit;
    // "Leave blank if you don't want interstitial ads in your game"
    ZuvoPlatformSpecificString InterstitialAdUnit;
    // "Leave blank if you don't want rewarded video ads in your game"
    ZuvoPlatformSpecificString RewardedVideoAdUnit;

    bool operator==(const AdUnitDetails&) const = default;
};

struct PrebidKeys {
    ZuvoPlatformSpecificString AppId;
    ZuvoPlatformSpecificString BannerId;
    ZuvoPlatformSpecificString InterstitialId;

    bool operator==(const PrebidKeys&) const = default;
};

struct AnalyticsSdkKeys {
    ZuvoPlatformSpecificString GameKey;
    ZuvoPlatformSpecificString SecretKey; // a secret: never logged, never in a snapshot

    bool operator==(const AnalyticsSdkKeys&) const = default;
};

// The attribution event for reaching a level index.
struct ReachLevelEvent {
    int levelIndex = 0;
    ZuvoPlatformSpecificString eventId;

    bool operator==(const ReachLevelEvent&) const = default;
};

// The attribution event for an app-open day index.
class ReachDayEvent {
public:
    ReachDayEvent() = default;
    ReachDayEvent(int dayIndex, ZuvoPlatformSpecificString eventId)
        : dayIndex(dayIndex), eventId(std::move(eventId)) {}

    int DayIndex() const { return dayIndex; }
    void SetDayIndex(int value) { dayIndex = value; }
    const ZuvoPlatformSpecificString& EventId() const { return eventId; }
    void SetEventId(ZuvoPlatformSpecificString value) { eventId = std::move(value); }

    bool operator==(const ReachDayEvent&) const = default;

private:
    friend void to_json(nlohmann::json& j, const ReachDayEvent& value);
    friend void FromJson(const nlohmann::json& j, ReachDayEvent& value);

    int dayIndex = 0;
    ZuvoPlatformSpecificString eventId;
};

struct AttributionKeys {
    ZuvoPlatformSpecificString AppToken; // treated as a secret, like every SDK token
    std::vector<ReachLevelEvent> ReachLevelEvents;
    std::vector<ReachDayEvent> ReachDayEvents;

    bool operator==(const AttributionKeys&) const = default;
};

struct ImpressionWatchDetails {
    ZuvoPlatformSpecificString bannerWatchEventId;
    ZuvoPlatformSpecificString interstitialWatchEventId;
    ZuvoPlatformSpecificString rewardedWatchEventId;

    bool operator==(const ImpressionWatchDetails&) const = default;
};

// One entry of the remote JSON form of the reach-level list.
class ReachLevelEventData {
public:
    int levelIndex = 0;
    std::string ios;
    std::string android;

    ReachLevelEvent GetReachLevelEvent() const;

    bool operator==(const ReachLevelEventData&) const = default;
};

// The remote JSON form of the reach-level list:
// {"reachLevelEventData": [{"levelIndex": 5, "ios": "...", "android": "..."}, ...]}.
class ReachLevelEventsData {
public:
    std::vector<ReachLevelEventData> reachLevelEventData;

    std::vector<ReachLevelEvent> GetReachLevelData() const;

    // The remote form of a list, so the shipped list survives a round trip through the remote service.
    static ReachLevelEventsData FromReachLevelEvents(const std::vector<ReachLevelEvent>& events);
    // A text without the "reachLevelEventData" member gives an empty list; a text that is not JSON, or a
    // member of the wrong type, throws nlohmann::json::exception.
    static ReachLevelEventsData Parse(const std::string& jsonText);
    std::string ToJsonText() const;

    bool operator==(const ReachLevelEventsData&) const = default;
};

enum class Emojis {
    FlyingMoneyEmoji = 0,
    ThinkingFaceEmoji = 1,
    CoolGuyEmoji = 2,
    ConfettiEmoji = 3,
    TimeEmoji = 4
};

struct NotificationText {
    std::string Title;
    std::string Description;
    Emojis Emoji = Emojis::FlyingMoneyEmoji;

    bool operator==(const NotificationText&) const = default;
};

// One remote default in text form, and the element of DebugOverrideValues.
class ConfigDetails {
public:
    std::string Key;
    std::string Value;

    bool operator==(const ConfigDetails&) const = default;
};

// JSON forms. Writing: to_json (so nlohmann::json(value) works). Reading: FromJson, merging into the
// current value as described above.
void to_json(nlohmann::json& j, const ZuvoPlatformSpecificString& value);
void to_json(nlohmann::json& j, const AdUnitDetails& value);
void to_json(nlohmann::json& j, const PrebidKeys& value);
void to_json(nlohmann::json& j, const AnalyticsSdkKeys& value);
void to_json(nlohmann::json& j, const ReachLevelEvent& value);
void to_json(nlohmann::json& j, const ReachDayEvent& value);
void to_json(nlohmann::json& j, const AttributionKeys& value);
void to_json(nlohmann::json& j, const ImpressionWatchDetails& value);
void to_json(nlohmann::json& j, const ReachLevelEventData& value);
void to_json(nlohmann::json& j, const ReachLevelEventsData& value);
void to_json(nlohmann::json& j, const NotificationText& value);
void to_json(nlohmann::json& j, const ConfigDetails& value);

void FromJson(const nlohmann::json& j, ZuvoPlatformSpecificString& value);
void FromJson(const nlohmann::json& j, AdUnitDetails& value);
void FromJson(const nlohmann::json& j, PrebidKeys& value);
void FromJson(const nlohmann::json& j, AnalyticsSdkKeys& value);
void FromJson(const nlohmann::json& j, ReachLevelEvent& value);
void FromJson(const nlohmann::json& j, ReachDayEvent& value);
void FromJson(const nlohmann::json& j, AttributionKeys& value);
void FromJson(const nlohmann::json& j, ImpressionWatchDetails& value);
void FromJson(const nlohmann::json& j, ReachLevelEventData& value);
void FromJson(const nlohmann::json& j, ReachLevelEventsData& value);
void FromJson(const nlohmann::json& j, NotificationText& value);
void FromJson(const nlohmann::json& j, ConfigDetails& value);

} // namespace framework
