/*
 * Converts the settings records to and from JSON, and translates the reach-level list between its
 * remote text and the records the settings hold. Writing goes through the to_json overloads, which
 * the JSON library finds by argument type, so a record holding other records is written by naming
 * its fields. Reading goes through the FromJson overloads, which fill an existing record field by
 * field. A record's writer and reader must spell the member names alike, or a written value is not
 * found again. Parse and ToJsonText wrap both directions for the remote text.
 */
#include "framework/settings/ZuvoFrameworkSettingsRecords.h"

#include "engine/core/JsonLimits.h"
#include "framework/settings/JsonRead.h"

namespace framework {

using json_read::Member;
using json_read::Object;
using nlohmann::json;

// Joins the flat ios and android texts of the remote entry into the single per-platform id used by
// the settings.
ReachLevelEvent ReachLevelEventData::GetReachLevelEvent() const {
    return ReachLevelEvent{levelIndex, ZuvoPlatformSpecificString(ios, android)};
}

std::vector<ReachLevelEvent> ReachLevelEventsData::GetReachLevelData() const {
    std::vector<ReachLevelEvent> events;
    events.reserve(reachLevelEventData.size());
    for (const auto& entry : reachLevelEventData)
        events.push_back(entry.GetReachLevelEvent());
    return events;
}

// The reverse of GetReachLevelData: order and duplicates are kept. The entries are filled by
// position, so the fields of ReachLevelEventData must stay declared as levelIndex, ios, android.
ReachLevelEventsData ReachLevelEventsData::FromReachLevelEvents(const std::vector<ReachLevelEvent>& events) {
    ReachLevelEventsData data;
    data.reachLevelEventData.reserve(events.size());
    for (const auto& e : events)
        data.reachLevelEventData.push_back(
            ReachLevelEventData{e.levelIndex, e.eventId.iOS, e.eventId.android});
    return data;
}

ReachLevelEventsData ReachLevelEventsData::Parse(const std::string& jsonText) {
    // The check runs before json::parse, so a text it refuses never reaches the parser. The
    // exception derives from json::exception, so one catch covers this case as well as malformed
    // text.
    if (auto tooDeep = engine::JsonLimits::CheckText(jsonText))
        throw json::out_of_range::create(406, "the text is " + *tooDeep, static_cast<const json*>(nullptr));
    ReachLevelEventsData data;
    FromJson(json::parse(jsonText), data);
    return data;
}

std::string ReachLevelEventsData::ToJsonText() const {
    // Without an indent argument dump() writes one compact line, such as
    // {"reachLevelEventData":[{"android":"b","ios":"a","levelIndex":5}]}. It throws if a text is
    // not valid UTF-8.
    return json(*this).dump();
}

void to_json(json& j, const ZuvoPlatformSpecificString& v) {
    j = json{{"iOS", v.iOS}, {"android", v.android}};
}
void to_json(json& j, const AdUnitDetails& v) {
    j = json{{"BannerAdUnit", v.BannerAdUnit},
             {"InterstitialAdUnit", v.InterstitialAdUnit},
             {"RewardedVideoAdUnit", v.RewardedVideoAdUnit}};
}
void to_json(json& j, const PrebidKeys& v) {
    j = json{{"AppId", v.AppId}, {"BannerId", v.BannerId}, {"InterstitialId", v.InterstitialId}};
}
// SecretKey is written like any other member, so leaving it out of a result is up to the caller.
void to_json(json& j, const AnalyticsSdkKeys& v) {
    j = json{{"GameKey", v.GameKey}, {"SecretKey", v.SecretKey}};
}
void to_json(json& j, const ReachLevelEvent& v) {
    j = json{{"levelIndex", v.levelIndex}, {"eventId", v.eventId}};
}
void to_json(json& j, const ReachDayEvent& v) {
    j = json{{"dayIndex", v.dayIndex}, {"eventId", v.eventId}};
}
void to_json(json& j, const AttributionKeys& v) {
    j = json{{"AppToken", v.AppToken},
             {"ReachLevelEvents", v.ReachLevelEvents},
             {"ReachDayEvents", v.ReachDayEvents}};
}
void to_json(json& j, const ImpressionWatchDetails& v) {
    j = json{{"bannerWatchEventId", v.bannerWatchEventId},
             {"interstitialWatchEventId", v.interstitialWatchEventId},
             {"rewardedWatchEventId", v.rewardedWatchEventId}};
}
// The remote entry is flat and spells "ios" in lower case, unlike the nested eventId with "iOS"
// that ReachLevelEvent writes; the two forms are not interchangeable.
void to_json(json& j, const ReachLevelEventData& v) {
    j = json{{"levelIndex", v.levelIndex}, {"ios", v.ios}, {"android", v.android}};
}
void to_json(json& j, const ReachLevelEventsData& v) {
    j = json{{"reachLevelEventData", v.reachLevelEventData}};
}
// The emoji is stored as its number, for example 3 for ConfettiEmoji, so renumbering the enum
// would change the meaning of saved data.
void to_json(json& j, const NotificationText& v) {
    j = json{{"Title", v.Title}, {"Description", v.Description}, {"Emoji", static_cast<int>(v.Emoji)}};
}
void to_json(json& j, const ConfigDetails& v) {
    j = json{{"Key", v.Key}, {"Value", v.Value}};
}

// Fields are assigned one after another, so an exception at a later member leaves the earlier ones
// already changed. A caller that needs all or nothing has to read into a copy.
void FromJson(const json& j, ZuvoPlatformSpecificString& v) {
    Member(Object(j), "iOS", v.iOS);
    Member(j, "android", v.android);
}
void FromJson(const json& j, AdUnitDetails& v) {
    Member(Object(j), "BannerAdUnit", v.BannerAdUnit);
    Member(j, "InterstitialAdUnit", v.InterstitialAdUnit);
    Member(j, "RewardedVideoAdUnit", v.RewardedVideoAdUnit);
}
void FromJson(const json& j, PrebidKeys& v) {
    Member(Object(j), "AppId", v.AppId);
    Member(j, "BannerId", v.BannerId);
    Member(j, "InterstitialId", v.InterstitialId);
}
void FromJson(const json& j, AnalyticsSdkKeys& v) {
    Member(Object(j), "GameKey", v.GameKey);
    Member(j, "SecretKey", v.SecretKey);
}
void FromJson(const json& j, ReachLevelEvent& v) {
    Member(Object(j), "levelIndex", v.levelIndex);
    Member(j, "eventId", v.eventId);
}
void FromJson(const json& j, ReachDayEvent& v) {
    Member(Object(j), "dayIndex", v.dayIndex);
    Member(j, "eventId", v.eventId);
}
void FromJson(const json& j, AttributionKeys& v) {
    Member(Object(j), "AppToken", v.AppToken);
    Member(j, "ReachLevelEvents", v.ReachLevelEvents);
    Member(j, "ReachDayEvents", v.ReachDayEvents);
}
void FromJson(const json& j, ImpressionWatchDetails& v) {
    Member(Object(j), "bannerWatchEventId", v.bannerWatchEventId);
    Member(j, "interstitialWatchEventId", v.interstitialWatchEventId);
    Member(j, "rewardedWatchEventId", v.rewardedWatchEventId);
}
void FromJson(const json& j, ReachLevelEventData& v) {
    Member(Object(j), "levelIndex", v.levelIndex);
    Member(j, "ios", v.ios);
    Member(j, "android", v.android);
}
void FromJson(const json& j, ReachLevelEventsData& v) {
    // Without the member the list is empty, not the current one: a remote text replaces the whole list.
    v.reachLevelEventData.clear();
    Member(Object(j), "reachLevelEventData", v.reachLevelEventData);
}
void FromJson(const json& j, NotificationText& v) {
    Member(Object(j), "Title", v.Title);
    Member(j, "Description", v.Description);
    // Starting from the current number means that a missing "Emoji" member keeps the current
    // emoji.
    int emoji = static_cast<int>(v.Emoji);
    Member(j, "Emoji", emoji);
    // The range is checked before the cast, so a number without an enumerator is not stored: 4 is
    // accepted, -1 and 5 are refused. The upper bound names the last enumerator and has to move
    // when one is added after it.
    if (emoji < 0 || emoji > static_cast<int>(Emojis::TimeEmoji))
        json_read::Refuse(j.at("Emoji"), "emoji 0 to 4");
    v.Emoji = static_cast<Emojis>(emoji);
}
void FromJson(const json& j, ConfigDetails& v) {
    Member(Object(j), "Key", v.Key);
    Member(j, "Value", v.Value);
}

} // namespace framework
