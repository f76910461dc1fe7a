#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace framework {

class ZuvoFrameworkSettings;

// The value type of a settings field, as remote configuration and the validator tell fields apart.
// Char, Double and Decimal name conversions remote configuration knows; no shipped field uses them.
enum class FieldType {
    Text,
    Char,
    Bool,
    Int,
    Float,
    Double,
    Decimal,
    LogLevel,
    Color,
    PlatformString,
    AdUnitDetails,
    PrebidKeys,
    AnalyticsSdkKeys,
    AttributionKeys,
    ImpressionWatchDetails,
    NotificationTextList,
    ConfigDetailsList,
    Sprite,
    Template,
    TextResource,
};

// The editor validation a field carries.
enum class FieldCheck {
    None,
    Required,       // the value is present
    RequiredString, // a non-empty text, or a per-platform text whose current-platform value is non-empty
};

// One field of ZuvoFrameworkSettings: what reflection over the asset would tell. The table
// (ZuvoFrameworkSettings::Fields()) lists every field in declaration order.
struct SettingsField {
    std::string name;
    FieldType type;
    bool isPublic;         // the validator sees only public fields
    std::string group;     // editor section title
    std::string tooltip;   // empty when none
    std::string remoteKey; // empty when the field is not remote-configured
    bool isJson;           // the remote value travels as JSON text
    FieldCheck check;
    // The field holds a secret: the whole value when secretMembers is empty, else those members of it.
    // A secret is never logged, never sent as a remote default, never written to a snapshot.
    bool isSecret;
    std::vector<std::string> secretMembers;

    // The field's JSON form: plain JSON values for bool, int, float and text, objects for records
    // (member names as in the records), arrays for lists, {"r","g","b","a"} for colours, the level's
    // number for the log level, and the name (or null) of a referenced sprite, template or text.
    std::function<nlohmann::json(const ZuvoFrameworkSettings&)> get;
    // Writes the field from its JSON form. All or nothing: a value of the wrong type throws
    // nlohmann::json::exception and leaves the field as it was. Records merge (members missing from the
    // object keep their values). References (sprite, template, text resource) cannot be rebuilt from
    // text, so set leaves them unchanged.
    std::function<void(ZuvoFrameworkSettings&, const nlohmann::json&)> set;

    // IsJson fields only (empty otherwise): the remote form as JSON text, and its reader. For
    // "ReachLevelEvents" both use the ReachLevelEventsData shape, so the default handed to the remote
    // service reads back as the shipped list. setJsonText throws nlohmann::json::exception on a text that
    // does not parse or fit, and then changes nothing.
    std::function<std::string(const ZuvoFrameworkSettings&)> getJsonText;
    std::function<void(ZuvoFrameworkSettings&, const std::string&)> setJsonText;

    bool IsRemote() const { return !remoteKey.empty(); }
    bool IsWhollySecret() const { return isSecret && secretMembers.empty(); }
    // The JSON form with the secrets taken out: nullopt when the whole field is secret.
    std::optional<nlohmann::json> GetWithoutSecrets(const ZuvoFrameworkSettings& settings) const;
    // The same for a JSON form read from elsewhere (a snapshot file): secret members are taken out of an
    // object; a value of another shape keeps what it holds.
    std::optional<nlohmann::json> WithoutSecrets(nlohmann::json value) const;
};

} // namespace framework
