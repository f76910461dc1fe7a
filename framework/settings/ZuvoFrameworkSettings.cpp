/*
 * Describes the settings' fields in one table and drives reading, writing and lookup from it.
 * Build makes the entries, each holding a name, flags and type-erased get and set functions; these
 * convert through the Value and Read overloads chosen by the member's C++ type. Fields builds the
 * table once, and ToJson, FromJson, FindField and FindRemoteField walk it, so a field added there
 * is picked up by all four. FromJson works on a copy and assigns it back only when each field
 * present was accepted. The end builds the placeholder settings and registers them as a resource.
 */
#include "framework/settings/ZuvoFrameworkSettings.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Sprite.h"
#include "framework/settings/JsonRead.h"

namespace framework {

using nlohmann::json;
using S = ZuvoFrameworkSettings;

namespace {

// Floats go out as their shortest text reads, so 0.69f is written 0.69 rather than 0.68999999761.
json Value(float v) {
    // Parsing the text back gives the double nearest the short decimal instead of the float
    // widened bit for bit. The invariant culture keeps the decimal mark independent of the user's
    // region.
    return json(std::stod(engine::Format::Float(v, engine::Culture::Invariant())));
}
json Value(const engine::Color& c) {
    return json{{"r", Value(c.r)}, {"g", Value(c.g)}, {"b", Value(c.b)}, {"a", Value(c.a)}};
}
json Value(ZuvoLogLevel level) {
    return json(static_cast<int>(level));
}
// An empty reference is written as JSON null, a set one as its name alone. Read ignores both, so
// the output shows what was referenced but cannot restore it.
json Value(const engine::Prefab& p) {
    return p ? json(p.Name()) : json();
}
template <class T>
json Value(const engine::Ref<T>& ref) {
    if (T* object = ref.Get()) return json(object->Name());
    return json();
}
// Takes the types without an overload of their own and leaves them to nlohmann's conversion. A
// bool or int lands here too, since an exact template match beats the conversion to float.
template <class T>
json Value(const T& v) {
    return json(v);
}

void Read(const json& j, engine::Color& c) {
    json_read::Object(j);
    json_read::Member(j, "r", c.r);
    json_read::Member(j, "g", c.g);
    json_read::Member(j, "b", c.b);
    json_read::Member(j, "a", c.a);
}
// The number is read as an int and checked before the cast: -1 or anything above DEBUG goes to
// Refuse. The int starts from the current level, not from zero.
void Read(const json& j, ZuvoLogLevel& level) {
    int v = static_cast<int>(level);
    json_read::Read(j, v);
    if (v < 0 || v > static_cast<int>(ZuvoLogLevel::DEBUG)) json_read::Refuse(j, "log level 0 to 2");
    level = static_cast<ZuvoLogLevel>(v);
}
// A reference is not rebuilt from its name: the asset keeps what it points at.
void Read(const json&, engine::Prefab&) {}
template <class T>
void Read(const json&, engine::Ref<T>&) {}
template <class T>
void Read(const json& j, T& v) {
    json_read::Read(j, v);
}

// The optional part of a table entry, built by chaining: Opt().Check(R).Secret() sets two options
// and leaves the rest at their defaults. The calls return a reference to the temporary, so the
// chain has to be consumed in the same expression; Field does so by taking its Options by value.
struct Options {
    std::string remoteKey;
    FieldCheck check = FieldCheck::None;
    bool isSecret = false;
    std::vector<std::string> secretMembers;
    std::string tooltip;

    Options& Check(FieldCheck value) {
        check = value;
        return *this;
    }
    // No members: the whole value is secret.
    Options& Secret(std::vector<std::string> members = {}) {
        isSecret = true;
        secretMembers = std::move(members);
        return *this;
    }
    Options& Tip(std::string text) {
        tooltip = std::move(text);
        return *this;
    }
};

Options Opt() {
    return Options();
}
// Starts the chain for a field that can be looked up by remote key; checks and secrets can follow,
// as for AttributionKeys.
Options Remote(std::string key) {
    Options o;
    o.remoteKey = std::move(key);
    return o;
}

} // namespace

struct ZuvoFrameworkSettingsFieldTable {
    // T is deduced from the member pointer, and get and set are compiled for it, but nothing ties
    // it to the type argument. The two have to be matched by hand: SettingsValidator picks its
    // decoding of the JSON from type, so a checked public Text entry over a non-string member
    // would throw there.
    template <class T>
    static SettingsField Field(std::string name, FieldType type, bool isPublic, std::string group,
                               T S::*member, Options options = {}) {
        // The initialisers are positional and have to follow the member order of SettingsField.
        // get and set are assigned just below; the JSON text pair stays empty unless Build fills
        // it.
        SettingsField f{std::move(name),
                        type,
                        isPublic,
                        std::move(group),
                        std::move(options.tooltip),
                        std::move(options.remoteKey),
                        false,
                        options.check,
                        options.isSecret,
                        std::move(options.secretMembers),
                        {},
                        {},
                        {},
                        {}};
        f.get = [member](const S& s) { return Value(s.*member); };
        // Read into a copy first, so a refused value leaves the field untouched.
        f.set = [member](S& s, const json& j) {
            // Starting from the current value matters for prefabs and engine references: their
            // Read does nothing, so the copy is moved back unchanged.
            T copy = s.*member;
            Read(j, copy);
            s.*member = std::move(copy);
        };
        return f;
    }

    // The order of the entries is the order in which FromJson applies fields, so with two bad
    // values the error names the earlier entry. Each name is also the key in the settings JSON, so
    // renaming one makes FromJson ignore values stored under the old name.
    static std::vector<SettingsField> Build() {
        using T = FieldType;
        const std::string standard = "Standard Setup Remote Config";
        const std::string adUnits = "Mediation Ad Unit Details";
        const std::string networks = "Mediation Network Ids";
        const std::string adService = "Ad Service Settings";
        const std::string tracking = "AppTracking Settings";
        const std::string notifications = "Notifications";
        const std::string rating = "Rating";
        const std::string scene = "Scene Loading";
        const std::string colors = "LoadingBar Colors";
        const std::string splash = "Splash Settings";
        const FieldCheck R = FieldCheck::Required;
        const FieldCheck RS = FieldCheck::RequiredString;

        std::vector<SettingsField> f;
        f.push_back(Field("activeGameSetup", T::Text, false, standard, &S::activeGameSetup,
                          Remote("activeGameSetup")));
        // The remote key may differ from the name, here by its first letter. Lookups are
        // case-sensitive, so FindRemoteField("hasAdOnGameSceneReload") finds nothing.
        f.push_back(Field("hasAdOnGameSceneReload", T::Bool, false, standard, &S::hasAdOnGameSceneReload,
                          Remote("HasAdOnGameSceneReload")));
        f.push_back(Field("hasAdInFirstLevel", T::Bool, false, standard, &S::hasAdInFirstLevel,
                          Remote("HasAdInFirstLevel")));
        f.push_back(Field("hasAdOnLevelComplete", T::Bool, false, standard, &S::hasAdOnLevelComplete,
                          Remote("HasAdOnLevelComplete")));
        f.push_back(Field("hasAdOnMiniGameComplete", T::Bool, false, standard, &S::hasAdOnMiniGameComplete,
                          Remote("HasAdOnMiniGameComplete")));
        f.push_back(Field("hasAdOnStepComplete", T::Bool, false, standard, &S::hasAdOnStepComplete,
                          Remote("HasAdOnStepComplete")));
        f.push_back(
            Field("AdUnitDetails", T::AdUnitDetails, true, adUnits, &S::AdUnitDetails, Opt().Check(R)));
        f.push_back(Field("TestAdUnitDetails", T::AdUnitDetails, true, adUnits, &S::TestAdUnitDetails,
                          Opt().Check(R)));
        f.push_back(Field("AlphaNetworkAppId", T::PlatformString, true, networks, &S::AlphaNetworkAppId,
                          Opt().Check(RS)));
        f.push_back(Field("BetaNetworkAppId", T::PlatformString, true, networks, &S::BetaNetworkAppId,
                          Opt().Check(RS)));
        f.push_back(Field("GammaNetworkAppId", T::PlatformString, true, networks, &S::GammaNetworkAppId,
                          Opt().Check(RS)));
        // Secret() without members hides the whole value, so ToJson(false) leaves this key out
        // entirely.
        f.push_back(Field("GammaNetworkAppKey", T::Text, true, networks, &S::GammaNetworkAppKey,
                          Opt().Check(RS).Secret()));
        f.push_back(Field("DeltaNetworkSdkKey", T::Text, true, networks, &S::DeltaNetworkSdkKey,
                          Opt().Check(RS).Secret()));
        // Without options a field has no remote key, no check and no secret, so the validator
        // passes over it even when it is empty.
        f.push_back(Field("EpsilonNetworkAppId", T::PlatformString, true, networks, &S::EpsilonNetworkAppId));
        f.push_back(Field("ZetaNetworkAppId", T::PlatformString, true, networks, &S::ZetaNetworkAppId));
        f.push_back(Field("EtaNetworkAppId", T::PlatformString, true, networks, &S::EtaNetworkAppId));
        f.push_back(Field("EtaNetworkAppSignature", T::PlatformString, true, networks,
                          &S::EtaNetworkAppSignature, Opt().Secret()));
        f.push_back(Field("PrebidKeys", T::PrebidKeys, true, networks, &S::PrebidKeys));
        f.push_back(Field("ThetaNetworkAppId", T::PlatformString, true, networks, &S::ThetaNetworkAppId));
        f.push_back(Field("IotaNetworkAppId", T::PlatformString, true, networks, &S::IotaNetworkAppId));
        f.push_back(Field("KappaNetworkDistributionId", T::PlatformString, true, networks,
                          &S::KappaNetworkDistributionId));
        f.push_back(Field("KappaNetworkUserId", T::PlatformString, true, networks, &S::KappaNetworkUserId));
        f.push_back(Field("LambdaNetworkAccountId", T::Text, true, networks, &S::LambdaNetworkAccountId));
        // Fields marked not public are skipped by the validator but still take part in ToJson,
        // FromJson and the remote lookup.
        f.push_back(Field("timeBeforeFirstInterstitial", T::Float, false, adService,
                          &S::timeBeforeFirstInterstitial, Remote("timeBeforeFirstInterstitial")));
        f.push_back(Field("interstitialFrequency", T::Float, false, adService, &S::interstitialFrequency,
                          Remote("interstitialFrequency")));
        f.push_back(Field("maxGameCountForInterstitial", T::Int, false, adService,
                          &S::maxGameCountForInterstitial, Remote("maxGameCountForInterstitial")));
        f.push_back(Field("delayBetweenRewardedVideoAndInterstitial", T::Float, false, adService,
                          &S::delayBetweenRewardedVideoAndInterstitial,
                          Remote("delayBetweenRewardedVideoAndInterstitial")));
        f.push_back(Field("levelsBeforeFirstInterstitial", T::Int, false, adService,
                          &S::levelsBeforeFirstInterstitial, Remote("levelsBeforeFirstInterstitial")));
        f.push_back(
            Field("isAdsEnabled", T::Bool, false, adService, &S::isAdsEnabled, Remote("isAdsEnabled")));
        // Only SecretKey is hidden: ToJson(false) still writes this record, with that one member
        // taken out.
        f.push_back(Field("AnalyticsSdkKeys", T::AnalyticsSdkKeys, true, "Progression Analytics Keys",
                          &S::AnalyticsSdkKeys,
                          Opt()
                              .Check(R)
                              .Secret({"SecretKey"})
                              .Tip("Game key and secret key of the progression analytics")));
        f.push_back(Field("SocialEventsAppId", T::Text, true, "Social App Id", &S::SocialEventsAppId,
                          Opt().Tip("App id of the game on the social network")));
        {
            // Kept in a local so the JSON text functions can be set before the entry joins the
            // table. get and set still handle the whole record, unlike that pair.
            SettingsField attribution =
                Field("AttributionKeys", T::AttributionKeys, true, "Attribution Reach Levels",
                      &S::AttributionKeys, Remote("ReachLevelEvents").Check(R).Secret({"AppToken"}));
            attribution.isJson = true;
            // The remote form is the reach-level list alone, in the shape the override reads back.
            attribution.getJsonText = [](const S& s) {
                return ReachLevelEventsData::FromReachLevelEvents(s.AttributionKeys.ReachLevelEvents)
                    .ToJsonText();
            };
            // Parse runs before the setter is entered, so if it throws, the settings stay as they
            // were.
            attribution.setJsonText = [](S& s, const std::string& text) {
                s.SetReachLevelEvents(ReachLevelEventsData::Parse(text));
            };
            f.push_back(std::move(attribution));
        }
        f.push_back(Field("impressionWatch", T::ImpressionWatchDetails, false, "Attribution Impression Watch",
                          &S::impressionWatch));
        f.push_back(Field("shouldShowTrackingNew", T::Bool, false, tracking, &S::shouldShowTrackingNew,
                          Remote("shouldShowTrackingNew")));
        f.push_back(Field("isAppTrackingStartsNativeNew", T::Bool, false, tracking,
                          &S::isAppTrackingStartsNativeNew, Remote("isAppTrackingStartsNativeNew")));
        f.push_back(Field("appTrackingOkButton", T::Text, false, tracking, &S::appTrackingOkButton,
                          Remote("appTrackingOkButton")));
        f.push_back(Field("appTrackingTermsButton", T::Text, false, tracking, &S::appTrackingTermsButton,
                          Remote("appTrackingTermsButton")));
        f.push_back(
            Field("NotificationTexts", T::NotificationTextList, true, notifications, &S::NotificationTexts));
        f.push_back(Field("isNotificationEnabled", T::Bool, false, notifications, &S::isNotificationEnabled,
                          Remote("IsNotificationEnabled")));
        f.push_back(Field("appleStoreIdForRating", T::Text, false, rating, &S::appleStoreIdForRating,
                          Opt().Check(RS)));
        f.push_back(Field("firstRatingThreshold", T::Int, false, rating, &S::firstRatingThreshold,
                          Remote("FirstRatingThreshold")));
        f.push_back(Field("appRaterPostponeCooldownInSeconds", T::Int, false, rating,
                          &S::appRaterPostponeCooldownInSeconds,
                          Remote("AppRaterPostponeCooldownInSeconds")));
        f.push_back(Field("appRaterMinimumNumberOfGamesPlayed", T::Int, false, rating,
                          &S::appRaterMinimumNumberOfGamesPlayed,
                          Remote("AppRaterMinimumNumberOfGamesPlayed")));
        f.push_back(Field("isAppRaterEnabled", T::Bool, false, rating, &S::isAppRaterEnabled,
                          Remote("IsAppRaterEnabled")));
        f.push_back(Field(
            "DebugOverrideValues", T::ConfigDetailsList, true, "Test Config Values", &S::DebugOverrideValues,
            Opt().Tip("Values listed here are overrides values fetched from Remote Config in DEV_MODE!")));
        f.push_back(Field("SceneToLoadOnReady", T::Text, true, scene, &S::SceneToLoadOnReady));
        f.push_back(Field("IntroTemplate", T::Template, true, scene, &S::IntroTemplate));
        f.push_back(Field("BackgroundColor", T::Color, true, colors, &S::BackgroundColor));
        f.push_back(Field("FillerColor", T::Color, true, colors, &S::FillerColor));
        f.push_back(Field("AppleStoreId", T::Text, true, "iOS Identification", &S::AppleStoreId,
                          Opt().Tip("Apple Id of the game in AppStore")));
        f.push_back(Field("MobileAdsApplicationIdentifier", T::PlatformString, true,
                          "Mobile Ads Application Id", &S::MobileAdsApplicationIdentifier, Opt().Check(RS)));
        f.push_back(Field("latestAppVersion", T::Text, false, "Update Popup", &S::latestAppVersion,
                          Remote("latestAppVersion")));
        f.push_back(Field("LogoSprite", T::Sprite, true, splash, &S::LogoSprite,
                          Opt().Tip("The image of the Zuvo logo to show it on loading scene")));
        f.push_back(Field("CompanySprite", T::Sprite, true, splash, &S::CompanySprite,
                          Opt().Tip("The image of the game developer company to show on loading scene")));
        f.push_back(Field("LogLevel", T::LogLevel, true, "Log Level", &S::LogLevel,
                          Opt().Tip("Select type of log level")));
        f.push_back(Field("csvFile", T::TextResource, false, "Game Keys", &S::csvFile));
        return f;
    }
};

// nullopt tells the caller to leave the field out, which differs from a JSON null, the written
// form of an empty reference. The test comes before get, so a wholly secret value is not even
// read.
std::optional<json> SettingsField::GetWithoutSecrets(const ZuvoFrameworkSettings& settings) const {
    if (IsWhollySecret()) return std::nullopt;
    return WithoutSecrets(get(settings));
}

// Works on its own copy of the value. The object test is needed because erasing by key throws on
// other JSON types; erasing an absent key does nothing. Only top-level members are looked at.
std::optional<json> SettingsField::WithoutSecrets(json value) const {
    if (IsWhollySecret()) return std::nullopt;
    if (value.is_object())
        for (const auto& member : secretMembers)
            value.erase(member);
    return value;
}

// Built on the first call and constant from then on, so references and the pointers given out by
// the Find functions stay valid.
const std::vector<SettingsField>& ZuvoFrameworkSettings::Fields() {
    static const std::vector<SettingsField> fields = ZuvoFrameworkSettingsFieldTable::Build();
    return fields;
}

const SettingsField* ZuvoFrameworkSettings::FindField(const std::string& name) {
    for (const auto& f : Fields())
        if (f.name == name) return &f;
    return nullptr;
}

const SettingsField* ZuvoFrameworkSettings::FindRemoteField(const std::string& remoteKey) {
    // Entries without a remote key store an empty one, so an empty search would match the first of
    // them, AdUnitDetails.
    if (remoteKey.empty()) return nullptr;
    for (const auto& f : Fields())
        if (f.remoteKey == remoteKey) return &f;
    return nullptr;
}

// With includeSecrets false, wholly secret fields have no key at all and partly secret ones lose
// the listed members. Feeding that output to FromJson leaves wholly secret fields at their current
// values, since an absent key is skipped.
json ZuvoFrameworkSettings::ToJson(bool includeSecrets) const {
    json out = json::object();
    for (const auto& f : Fields()) {
        if (includeSecrets) {
            out[f.name] = f.get(*this);
        } else if (auto value = f.GetWithoutSecrets(*this)) {
            out[f.name] = std::move(*value);
        }
    }
    return out;
}

// All or nothing: returns false with the settings unchanged, or true with the values present in
// the input applied. error may be null and is written only on failure.
bool ZuvoFrameworkSettings::FromJson(const json& in, std::string* error) {
    if (!in.is_object()) {
        if (error) *error = std::string("settings JSON is not an object but ") + in.type_name();
        return false;
    }
    // The fields are applied to a copy. If the third one found is refused, the first two have
    // changed only staged, and the assignment to *this is not reached.
    ZuvoFrameworkSettings staged = *this;
    for (const auto& f : Fields()) {
        // The loop runs over the table, not the input, so unknown keys are ignored without an
        // error and missing ones keep their value.
        auto it = in.find(f.name);
        if (it == in.end()) continue;
        try {
            f.set(staged, *it);
        } catch (const json::exception& e) {
            if (error) *error = f.name + ": " + e.what();
            return false;
        }
    }
    *this = staged;
    return true;
}

// Overwrites the whole list instead of merging by level; the token and day events are untouched.
// The attribution entry's setJsonText comes through here.
void ZuvoFrameworkSettings::SetReachLevelEvents(const ReachLevelEventsData& data) {
    engine::Log::Debug("SetReachLevel");
    AttributionKeys.ReachLevelEvents = data.GetReachLevelData();
}

namespace {

ZuvoPlatformSpecificString Both(const std::string& value) {
    return ZuvoPlatformSpecificString(value, value);
}

// Placeholder ad units; none contains the placeholder key text, which is masked wherever it appears.
ZuvoPlatformSpecificString Units(const std::string& kind) {
    // iOS comes first, Android second: "banner" gives "ios-banner-unit" and "android-banner-unit".
    return ZuvoPlatformSpecificString("ios-" + kind + "-unit", "android-" + kind + "-unit");
}

} // namespace

// Fields not assigned here, such as the ad timings, flags and colors, keep the defaults of
// ZuvoFrameworkSettings. Each call returns a fresh object, so changing one does not affect
// another.
ZuvoFrameworkSettings MakeShippedFrameworkSettings() {
    // No real key ships: secrets are "placeholder", ad units are non-empty placeholders so the simulated
    // ads run, store ids are placeholders.
    const std::string placeholder = "placeholder";
    ZuvoFrameworkSettings s;
    s.AdUnitDetails.BannerAdUnit = Units("banner");
    s.AdUnitDetails.InterstitialAdUnit = Units("interstitial");
    s.AdUnitDetails.RewardedVideoAdUnit = Units("rewarded");
    s.TestAdUnitDetails.BannerAdUnit = Units("test-banner");
    s.TestAdUnitDetails.InterstitialAdUnit = Units("test-interstitial");
    s.TestAdUnitDetails.RewardedVideoAdUnit = Units("test-rewarded");
    s.AlphaNetworkAppId = Both(placeholder);
    s.BetaNetworkAppId = Both(placeholder);
    s.GammaNetworkAppId = Both(placeholder);
    s.GammaNetworkAppKey = placeholder;
    s.DeltaNetworkSdkKey = placeholder;
    s.EpsilonNetworkAppId = Both(placeholder);
    s.ZetaNetworkAppId = Both(placeholder);
    s.EtaNetworkAppId = Both(placeholder);
    s.EtaNetworkAppSignature = Both(placeholder);
    s.PrebidKeys.AppId = Both(placeholder);
    s.PrebidKeys.BannerId = Units("prebid-banner");
    s.PrebidKeys.InterstitialId = Units("prebid-interstitial");
    s.ThetaNetworkAppId = Both(placeholder);
    s.IotaNetworkAppId = Both(placeholder);
    s.KappaNetworkDistributionId = Both(placeholder);
    s.KappaNetworkUserId = Both(placeholder);
    s.LambdaNetworkAccountId = placeholder;
    s.AnalyticsSdkKeys.GameKey = Both(placeholder);
    s.AnalyticsSdkKeys.SecretKey = Both(placeholder);
    s.SocialEventsAppId = placeholder;
    s.AttributionKeys.AppToken = Both(placeholder);
    // Level 5 becomes "zuvoevent_level5" on both platforms. The entries are appended, so they
    // follow any that the default settings already hold.
    for (int level : {5, 10, 20, 30, 50})
        s.AttributionKeys.ReachLevelEvents.push_back(
            ReachLevelEvent{level, Both("zuvoevent_level" + std::to_string(level))});
    for (int day : {1, 3, 7})
        s.AttributionKeys.ReachDayEvents.emplace_back(day, Both("appopen_day" + std::to_string(day)));
    s.impressionWatch.bannerWatchEventId = Both("banner_watch");
    s.impressionWatch.interstitialWatchEventId = Both("interstitial_watch");
    s.impressionWatch.rewardedWatchEventId = Both("rewarded_watch");
    s.NotificationTexts = {
        {"A new case is waiting", "Fresh clues just came in. Detective, the city needs you!",
         Emojis::ThinkingFaceEmoji},
        {"Case rewards ready", "Solve a case today and collect your reward.", Emojis::FlyingMoneyEmoji},
        {"Back on the beat?", "The suspects will not question themselves.", Emojis::CoolGuyEmoji},
        {"Case closed!", "Celebrate your last win with a new investigation.", Emojis::ConfettiEmoji},
        {"Time is running out", "The trail is getting cold. Come back and crack it.", Emojis::TimeEmoji},
    };
    // The rating id and AppleStoreId below are separate fields, so changing one leaves the other
    // as it was.
    s.appleStoreIdForRating = placeholder;
    s.SceneToLoadOnReady = "MainScene";
    s.AppleStoreId = placeholder;
    s.MobileAdsApplicationIdentifier = Both(placeholder);
    return s;
}

// Puts the settings on the heap and hands them to Resources by unique_ptr, under ResourceName.
// Code that loads the settings by that name needs this to have run first.
void RegisterFrameworkSettingsResource() {
    engine::Resources::Register<ZuvoFrameworkSettings>(
        ZuvoFrameworkSettings::ResourceName,
        std::make_unique<ZuvoFrameworkSettings>(MakeShippedFrameworkSettings()));
}

} // namespace framework
