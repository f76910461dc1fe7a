/*
 * Checks ZuvoFrameworkSettings through its field table, where an entry carries a name, access,
 * check, type and the functions that read and write that field as JSON. The tests pin the table
 * first, then use it to write fields by name and read them back through accessors, public members
 * or ToJson. Further tests cover the remote text of the reach-level list, the handling of secrets,
 * all-or-nothing loading and the values registered as a resource. Comparisons use ToJson(true)
 * where secrets must count too, since plain ToJson leaves them out.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

using framework::FieldCheck;
using framework::FieldType;
using framework::ReachLevelEventsData;
using framework::SettingsField;
using framework::ZuvoFrameworkSettings;
using nlohmann::json;

namespace {

// Throws on an unknown name, so a misspelled field fails its test with the name in the message
// rather than dereferencing a null pointer.
const SettingsField& FieldNamed(const std::string& name) {
    const SettingsField* f = ZuvoFrameworkSettings::FindField(name);
    if (!f) throw std::runtime_error("no field " + name);
    return *f;
}

// Goes through the table's setter, which reaches private fields as well as public ones. A value of
// the wrong type comes out as a json exception, which the refusal test below depends on.
void Set(ZuvoFrameworkSettings& s, const std::string& name, const json& value) {
    FieldNamed(name).set(s, value);
}
json Get(const ZuvoFrameworkSettings& s, const std::string& name) {
    return FieldNamed(name).get(s);
}

// Rows are matched by position, not by name. A field that is added, moved or given another check
// needs the same change here, at the same place in the list.
TEST(ZuvoFrameworkSettingsFieldsTest, TheTableListsEveryFieldInDeclarationOrderWithItsAccessAndCheck) {
    struct Row {
        const char* name;
        bool isPublic;
        FieldCheck check;
    };
    const FieldCheck N = FieldCheck::None, R = FieldCheck::Required, RS = FieldCheck::RequiredString;
    const std::vector<Row> rows = {
        {"activeGameSetup", false, N},
        {"hasAdOnGameSceneReload", false, N},
        {"hasAdInFirstLevel", false, N},
        {"hasAdOnLevelComplete", false, N},
        {"hasAdOnMiniGameComplete", false, N},
        {"hasAdOnStepComplete", false, N},
        {"AdUnitDetails", true, R},
        {"TestAdUnitDetails", true, R},
        {"AlphaNetworkAppId", true, RS},
        {"BetaNetworkAppId", true, RS},
        {"GammaNetworkAppId", true, RS},
        {"GammaNetworkAppKey", true, RS},
        {"DeltaNetworkSdkKey", true, RS},
        {"EpsilonNetworkAppId", true, N},
        {"ZetaNetworkAppId", true, N},
        {"EtaNetworkAppId", true, N},
        {"EtaNetworkAppSignature", true, N},
        {"PrebidKeys", true, N},
        {"ThetaNetworkAppId", true, N},
        {"IotaNetworkAppId", true, N},
        {"KappaNetworkDistributionId", true, N},
        {"KappaNetworkUserId", true, N},
        {"LambdaNetworkAccountId", true, N},
        {"timeBeforeFirstInterstitial", false, N},
        {"interstitialFrequency", false, N},
        {"maxGameCountForInterstitial", false, N},
        {"delayBetweenRewardedVideoAndInterstitial", false, N},
        {"levelsBeforeFirstInterstitial", false, N},
        {"isAdsEnabled", false, N},
        {"AnalyticsSdkKeys", true, R},
        {"SocialEventsAppId", true, N},
        {"AttributionKeys", true, R},
        {"impressionWatch", false, N},
        {"shouldShowTrackingNew", false, N},
        {"isAppTrackingStartsNativeNew", false, N},
        {"appTrackingOkButton", false, N},
        {"appTrackingTermsButton", false, N},
        {"NotificationTexts", true, N},
        {"isNotificationEnabled", false, N},
        {"appleStoreIdForRating", false, RS},
        {"firstRatingThreshold", false, N},
        {"appRaterPostponeCooldownInSeconds", false, N},
        {"appRaterMinimumNumberOfGamesPlayed", false, N},
        {"isAppRaterEnabled", false, N},
        {"DebugOverrideValues", true, N},
        {"SceneToLoadOnReady", true, N},
        {"IntroTemplate", true, N},
        {"BackgroundColor", true, N},
        {"FillerColor", true, N},
        {"AppleStoreId", true, N},
        {"MobileAdsApplicationIdentifier", true, RS},
        {"latestAppVersion", false, N},
        {"LogoSprite", true, N},
        {"CompanySprite", true, N},
        {"LogLevel", true, N},
        {"csvFile", false, N},
    };
    const auto& fields = ZuvoFrameworkSettings::Fields();
    // Stops the test on a length mismatch, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(fields.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(fields[i].name, rows[i].name);
        EXPECT_EQ(fields[i].isPublic, rows[i].isPublic);
        EXPECT_EQ(fields[i].check, rows[i].check);
        // Get, Set, ToJson and FromJson style access by name needs both functions, so an entry
        // lacking either fails here.
        EXPECT_TRUE(fields[i].get && fields[i].set);
    }
}

// The remote key is separate from the field name and often differs from it: hasAdInFirstLevel
// answers to "HasAdInFirstLevel", and AttributionKeys answers to "ReachLevelEvents". Changing a
// key's spelling or case breaks the lookup by that key.
TEST(ZuvoFrameworkSettingsFieldsTest, ExactlyTheTwentyThreeRemoteKeysInOrderWithTheirTypes) {
    struct Remote {
        const char* field;
        const char* key;
        FieldType type;
    };
    const std::vector<Remote> expected = {
        {"activeGameSetup", "activeGameSetup", FieldType::Text},
        {"hasAdOnGameSceneReload", "HasAdOnGameSceneReload", FieldType::Bool},
        {"hasAdInFirstLevel", "HasAdInFirstLevel", FieldType::Bool},
        {"hasAdOnLevelComplete", "HasAdOnLevelComplete", FieldType::Bool},
        {"hasAdOnMiniGameComplete", "HasAdOnMiniGameComplete", FieldType::Bool},
        {"hasAdOnStepComplete", "HasAdOnStepComplete", FieldType::Bool},
        {"timeBeforeFirstInterstitial", "timeBeforeFirstInterstitial", FieldType::Float},
        {"interstitialFrequency", "interstitialFrequency", FieldType::Float},
        {"maxGameCountForInterstitial", "maxGameCountForInterstitial", FieldType::Int},
        {"delayBetweenRewardedVideoAndInterstitial", "delayBetweenRewardedVideoAndInterstitial",
         FieldType::Float},
        {"levelsBeforeFirstInterstitial", "levelsBeforeFirstInterstitial", FieldType::Int},
        {"isAdsEnabled", "isAdsEnabled", FieldType::Bool},
        {"AttributionKeys", "ReachLevelEvents", FieldType::AttributionKeys},
        {"shouldShowTrackingNew", "shouldShowTrackingNew", FieldType::Bool},
        {"isAppTrackingStartsNativeNew", "isAppTrackingStartsNativeNew", FieldType::Bool},
        {"appTrackingOkButton", "appTrackingOkButton", FieldType::Text},
        {"appTrackingTermsButton", "appTrackingTermsButton", FieldType::Text},
        {"isNotificationEnabled", "IsNotificationEnabled", FieldType::Bool},
        {"firstRatingThreshold", "FirstRatingThreshold", FieldType::Int},
        {"appRaterPostponeCooldownInSeconds", "AppRaterPostponeCooldownInSeconds", FieldType::Int},
        {"appRaterMinimumNumberOfGamesPlayed", "AppRaterMinimumNumberOfGamesPlayed", FieldType::Int},
        {"isAppRaterEnabled", "IsAppRaterEnabled", FieldType::Bool},
        {"latestAppVersion", "latestAppVersion", FieldType::Text},
    };
    // Pointers are kept rather than copies, so that the lookup further down can be compared by
    // identity: FindRemoteField must return the very entry of the table, not an equal one.
    std::vector<const SettingsField*> remote;
    for (const auto& f : ZuvoFrameworkSettings::Fields())
        if (f.IsRemote()) remote.push_back(&f);
    // The number matches the length of the expected list, and the loop below indexes remote by
    // that list, so a new remote field needs both the count and a new row.
    ASSERT_EQ(remote.size(), 23u);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(remote[i]->name, expected[i].field);
        EXPECT_EQ(remote[i]->remoteKey, expected[i].key);
        EXPECT_EQ(remote[i]->type, expected[i].type);
        // Only the reach-level list travels as JSON text.
        EXPECT_EQ(remote[i]->isJson, expected[i].type == FieldType::AttributionKeys);
        // The JSON text getter must be set for the field that travels as JSON text and be empty
        // for the others, so callers can rely on isJson to tell whether it may be called.
        EXPECT_EQ(static_cast<bool>(remote[i]->getJsonText), remote[i]->isJson);
        EXPECT_EQ(ZuvoFrameworkSettings::FindRemoteField(expected[i].key), remote[i]);
    }
    EXPECT_EQ(ZuvoFrameworkSettings::FindRemoteField("ABTestKey"), nullptr);
    EXPECT_EQ(ZuvoFrameworkSettings::FindRemoteField("isnotificationenabled"), nullptr); // case-sensitive
}

// Reads a freshly constructed object, not the shipped settings. Fields absent from the map, such
// as the ad unit records, are not checked here.
TEST(ZuvoFrameworkSettingsFieldsTest, ConstructorDefaultsAsTheTableReadsThem) {
    const ZuvoFrameworkSettings s;
    // Object references that are not set read as JSON null, which is why LogoSprite, IntroTemplate
    // and csvFile expect nullptr. The colours are compared as doubles: 0.69 stored as a float and
    // simply widened would be about 0.6899999976 and would not equal the 0.69 written here.
    const std::map<std::string, json> defaults = {
        {"activeGameSetup", "default"},
        {"hasAdOnGameSceneReload", true},
        {"hasAdInFirstLevel", false},
        {"hasAdOnLevelComplete", false},
        {"hasAdOnMiniGameComplete", false},
        {"hasAdOnStepComplete", true},
        {"timeBeforeFirstInterstitial", 10.0},
        {"interstitialFrequency", 30.0},
        {"maxGameCountForInterstitial", 3},
        {"delayBetweenRewardedVideoAndInterstitial", 5.0},
        {"levelsBeforeFirstInterstitial", 3},
        {"isAdsEnabled", true},
        {"shouldShowTrackingNew", true},
        {"isAppTrackingStartsNativeNew", true},
        {"appTrackingOkButton", "OK"},
        {"appTrackingTermsButton", "Terms & Use"},
        {"isNotificationEnabled", false},
        {"appleStoreIdForRating", ""},
        {"firstRatingThreshold", 1},
        {"appRaterPostponeCooldownInSeconds", 86400},
        {"appRaterMinimumNumberOfGamesPlayed", 5},
        {"isAppRaterEnabled", true},
        {"latestAppVersion", "0.0.0"},
        {"LogLevel", 2},
        {"BackgroundColor", {{"r", 0.14}, {"g", 0.13}, {"b", 0.13}, {"a", 0.69}}},
        {"FillerColor", {{"r", 1.0}, {"g", 1.0}, {"b", 1.0}, {"a", 1.0}}},
        {"LogoSprite", nullptr},
        {"IntroTemplate", nullptr},
        {"csvFile", nullptr},
    };
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(Get(s, name), value) << name;
    // Floats are written as their shortest text reads.
    EXPECT_EQ(Get(s, "BackgroundColor")["a"].dump(), "0.69");
}

// Each case writes by name through the table and reads through the accessor, which proves that
// both reach the same field. The values differ from the constructor defaults, so an accessor tied
// to the wrong field, or a setter that does nothing, shows up.
TEST(ZuvoFrameworkSettingsTest, AccessorsReturnTheFieldsTheTableWrites) {
    ZuvoFrameworkSettings s;
    struct Case {
        const char* field;
        json value;
        // Wrapping the result in json lets accessors of different return types share one
        // comparison. The fractions used, such as 12.5 and 2.25, are exact in binary, so going
        // from float to double cannot disturb the equality.
        std::function<json(const ZuvoFrameworkSettings&)> accessor;
    };
    const std::vector<Case> cases = {
        {"activeGameSetup", "{\"levels\":[]}", [](auto& x) { return json(x.ActiveGameSetup()); }},
        {"hasAdOnGameSceneReload", false, [](auto& x) { return json(x.HasAdOnGameSceneReload()); }},
        {"hasAdInFirstLevel", true, [](auto& x) { return json(x.HasAdInFirstLevel()); }},
        {"hasAdOnLevelComplete", true, [](auto& x) { return json(x.HasAdOnLevelComplete()); }},
        {"hasAdOnMiniGameComplete", true, [](auto& x) { return json(x.HasAdOnMiniGameComplete()); }},
        {"hasAdOnStepComplete", false, [](auto& x) { return json(x.HasAdOnStepComplete()); }},
        {"timeBeforeFirstInterstitial", 12.5, [](auto& x) { return json(x.TimeBeforeFirstInterstitial()); }},
        {"interstitialFrequency", 45.5, [](auto& x) { return json(x.InterstitialFrequency()); }},
        {"maxGameCountForInterstitial", 7, [](auto& x) { return json(x.MaxGameCountForInterstitial()); }},
        {"delayBetweenRewardedVideoAndInterstitial", 2.25,
         [](auto& x) { return json(x.DelayBetweenRewardedVideoAndInterstitial()); }},
        {"levelsBeforeFirstInterstitial", 9, [](auto& x) { return json(x.LevelsBeforeFirstInterstitial()); }},
        {"isAdsEnabled", false, [](auto& x) { return json(x.IsAdsEnabled()); }},
        {"shouldShowTrackingNew", false, [](auto& x) { return json(x.ShouldShowTracking()); }},
        {"isAppTrackingStartsNativeNew", false, [](auto& x) { return json(x.IsAppTrackingStartsNative()); }},
        {"appTrackingOkButton", "Sure", [](auto& x) { return json(x.AppTrackingOkButton()); }},
        {"appTrackingTermsButton", "Terms", [](auto& x) { return json(x.AppTrackingTermsButton()); }},
        {"isNotificationEnabled", true, [](auto& x) { return json(x.IsNotificationEnabled()); }},
        {"appleStoreIdForRating", "123", [](auto& x) { return json(x.AppleStoreIdForRating()); }},
        {"firstRatingThreshold", 4, [](auto& x) { return json(x.FirstRatingThreshold()); }},
        {"appRaterPostponeCooldownInSeconds", 60,
         [](auto& x) { return json(x.AppRaterPostponeCooldownInSeconds()); }},
        {"appRaterMinimumNumberOfGamesPlayed", 8,
         [](auto& x) { return json(x.AppRaterMinimumNumberOfGamesPlayed()); }},
        {"isAppRaterEnabled", false, [](auto& x) { return json(x.IsAppRaterEnabled()); }},
        {"latestAppVersion", "1.4.0", [](auto& x) { return json(x.LatestAppVersion()); }},
    };
    for (const Case& c : cases) {
        Set(s, c.field, c.value);
        EXPECT_EQ(c.accessor(s), c.value) << c.field;
    }
    // ImpressionWatch returns a record rather than a plain value, so it is checked member by
    // member. The platform names differ in case: "iOS" but "android".
    Set(s, "impressionWatch", {{"bannerWatchEventId", {{"iOS", "b-ios"}, {"android", "b-and"}}}});
    EXPECT_EQ(s.ImpressionWatch().bannerWatchEventId.iOS, "b-ios");
    EXPECT_EQ(s.ImpressionWatch().bannerWatchEventId.android, "b-and");
}

// The asset's colour is changed to a red with alpha 0.2, yet the accessor still returns its fixed
// dark colour at full alpha. That alpha is 1.0, not the 0.69 that BackgroundColor has by default.
TEST(ZuvoFrameworkSettingsTest, LoadingScreenBackgroundAndShowLogoIgnoreTheAsset) {
    ZuvoFrameworkSettings s;
    s.BackgroundColor = engine::Color(1, 0, 0, 0.2f);
    EXPECT_EQ(s.LoadingScreenBackground(), engine::Color(0.14f, 0.13f, 0.13f, 1.0f));
    EXPECT_FALSE(s.ShowLogo());
    EXPECT_FALSE(framework::MakeShippedFrameworkSettings().ShowLogo());
}

TEST(ZuvoFrameworkSettingsTest, SetRefusesAValueOfTheWrongTypeAndKeepsTheField) {
    struct Case {
        const char* field;
        json value;
    };
    // Setters do not convert: the text "3" is no integer, 0 is no bool, and 2.5 is not cut to 2.
    // 4294967299 is 2^32 + 3, so a plain cut to 32 bits would give a believable 3. LogLevel
    // refuses 7 although it is an integer, so its value is checked as well as its type. In
    // AdUnitDetails the good "iOS" comes with a bad "android", and neither may be stored.
    const std::vector<Case> cases = {
        {"isAdsEnabled", "false"},
        {"isAdsEnabled", 0},
        {"maxGameCountForInterstitial", 2.5},
        {"maxGameCountForInterstitial", "3"},
        {"maxGameCountForInterstitial", 4294967299LL}, // outside 32 bits
        {"interstitialFrequency", "45.5"},
        {"latestAppVersion", 1.4},
        {"LogLevel", 7},
        {"AdUnitDetails", {{"BannerAdUnit", {{"iOS", "x"}, {"android", 5}}}}},
        {"AttributionKeys", {{"ReachLevelEvents", {{{"levelIndex", "five"}}}}}},
        {"NotificationTexts", json::object()},
        {"BackgroundColor", {{"r", "red"}}},
    };
    const ZuvoFrameworkSettings shipped = framework::MakeShippedFrameworkSettings();
    // Every case starts from a fresh copy, so a field damaged by one case cannot hide in the next.
    // Comparing the whole JSON, secrets included, also catches a refused write that touched some
    // other field.
    for (const Case& c : cases) {
        ZuvoFrameworkSettings s = shipped;
        EXPECT_THROW(Set(s, c.field, c.value), json::exception) << c.field << " = " << c.value.dump();
        EXPECT_EQ(s.ToJson(true), shipped.ToJson(true)) << c.field;
    }
}

TEST(ZuvoFrameworkSettingsTest, RecordsMergeSoMembersMissingFromTheJsonKeepTheirValues) {
    ZuvoFrameworkSettings s = framework::MakeShippedFrameworkSettings();
    // The JSON names one platform of one ad unit. The other platform of that unit and the other
    // units keep their shipped values, so a partial record can be written without restating the
    // rest.
    Set(s, "AdUnitDetails", {{"BannerAdUnit", {{"android", "new-banner"}}}});
    EXPECT_EQ(s.AdUnitDetails.BannerAdUnit.android, "new-banner");
    EXPECT_EQ(s.AdUnitDetails.BannerAdUnit.iOS, "ios-banner-unit");
    EXPECT_EQ(s.AdUnitDetails.RewardedVideoAdUnit.android, "android-rewarded-unit");
}

// GoogleTest builds a new fixture for each test, so s starts from the shipped settings every time,
// while attribution refers to the table's entry for the field and works on whichever settings
// object is passed to it.
class ReachLevelTest : public ::testing::Test {
protected:
    const SettingsField& attribution = FieldNamed("AttributionKeys");
    ZuvoFrameworkSettings s = framework::MakeShippedFrameworkSettings();
};

// The list has two JSON shapes. The field's own JSON nests it under "ReachLevelEvents", whereas
// the remote text holds flat entries with "levelIndex", "ios" and "android" under
// "reachLevelEventData". What getJsonText writes must be what setJsonText reads.
TEST_F(ReachLevelTest, TheRemoteDefaultHasTheShapeTheOverrideReadsSoTheShippedListSurvives) {
    const auto shipped = s.AttributionKeys.ReachLevelEvents;
    ASSERT_FALSE(shipped.empty());
    const json remote = json::parse(attribution.getJsonText(s));
    ASSERT_TRUE(remote.contains("reachLevelEventData"));
    EXPECT_EQ(remote["reachLevelEventData"][0],
              (json{{"levelIndex", 5}, {"ios", "zuvoevent_level5"}, {"android", "zuvoevent_level5"}}));
    EXPECT_FALSE(remote.dump().find("AppToken") != std::string::npos); // the token stays home

    // Feeding the default back stands for a remote side that returns it unchanged. If the two
    // shapes drifted apart, the member would not be found and the list would end up empty, as the
    // next test shows for a text without it.
    attribution.setJsonText(s, attribution.getJsonText(s));
    EXPECT_EQ(s.AttributionKeys.ReachLevelEvents, shipped);
}

// Unlike the record setter, which merges, the remote text replaces the list as a whole: the
// shipped entries are gone and the one sent remains. The flat "ios" and "android" texts land in
// eventId.iOS and eventId.android.
TEST_F(ReachLevelTest, ARemoteTextReplacesTheListAndLogsSetReachLevel) {
    engine::LogCapture capture;
    attribution.setJsonText(s, R"({"reachLevelEventData":[{"levelIndex":5,"ios":"A","android":"B"}]})");
    ASSERT_EQ(s.AttributionKeys.ReachLevelEvents.size(), 1u);
    EXPECT_EQ(s.AttributionKeys.ReachLevelEvents[0].levelIndex, 5);
    EXPECT_EQ(s.AttributionKeys.ReachLevelEvents[0].eventId.iOS, "A");
    EXPECT_EQ(s.AttributionKeys.ReachLevelEvents[0].eventId.android, "B");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Debug), std::vector<std::string>{"SetReachLevel"});
    EXPECT_EQ(s.AttributionKeys.ReachDayEvents.size(), 3u); // the other lists are untouched

    // Without the member, and with an empty array, the list is empty.
    for (const char* text : {R"({"ReachLevelEvents":[]})", R"({"reachLevelEventData":[]})"}) {
        // The shipped list is restored before each text; otherwise the second one would pass on a
        // list that the first had already emptied.
        s = framework::MakeShippedFrameworkSettings();
        attribution.setJsonText(s, text);
        EXPECT_TRUE(s.AttributionKeys.ReachLevelEvents.empty()) << text;
    }
    EXPECT_TRUE(ReachLevelEventsData{}.GetReachLevelData().empty());
}

// The texts fail at different stages: the first two are not JSON, the third is an array where an
// object is expected, the fourth has a text as its levelIndex, and the last has an object in place
// of the list. A missing member gives an empty list, but a member of the wrong type is an error.
TEST_F(ReachLevelTest, AnUnreadableRemoteTextChangesNothing) {
    const auto shipped = s.AttributionKeys.ReachLevelEvents;
    for (const char* text : {"", "not json", "[1,2]", R"({"reachLevelEventData":[{"levelIndex":"5"}]})",
                             R"({"reachLevelEventData":{"levelIndex":5}})"}) {
        engine::LogCapture capture;
        EXPECT_THROW(attribution.setJsonText(s, text), json::exception) << text;
        EXPECT_EQ(s.AttributionKeys.ReachLevelEvents, shipped) << text;
        // The message marks a completed change, so a text that throws must not have logged it.
        EXPECT_FALSE(capture.Contains("SetReachLevel")) << text;
    }
}

// Secrets come in two forms: whole fields such as GammaNetworkAppKey, which vanish from the JSON,
// and single members such as SecretKey and AppToken, which are left out while the rest of their
// record stays.
TEST(ZuvoFrameworkSettingsSecretsTest, SecretsStayOutOfTheJsonUnlessAskedForAndSurviveAReadBack) {
    ZuvoFrameworkSettings s = framework::MakeShippedFrameworkSettings();
    // Each value contains "secret" or "token-", so two text searches over the dumped JSON can find
    // a leak wherever it appears. The search is case-sensitive, so a member name like "SecretKey"
    // would not match by itself.
    s.GammaNetworkAppKey = "gamma-secret";
    s.DeltaNetworkSdkKey = "delta-secret";
    s.EtaNetworkAppSignature = {"eta-secret-ios", "eta-secret-android"};
    s.AnalyticsSdkKeys.SecretKey = {"secret-ios", "secret-android"};
    s.AttributionKeys.AppToken = {"token-ios", "token-android"};

    const std::string open = s.ToJson().dump();
    EXPECT_EQ(open.find("secret"), std::string::npos) << open;
    EXPECT_EQ(open.find("token-"), std::string::npos) << open;
    for (const char* name : {"GammaNetworkAppKey", "DeltaNetworkSdkKey", "EtaNetworkAppSignature"})
        EXPECT_FALSE(s.ToJson().contains(name)) << name;
    EXPECT_TRUE(s.ToJson()["AnalyticsSdkKeys"].contains("GameKey"));
    EXPECT_TRUE(s.ToJson()["AttributionKeys"].contains("ReachLevelEvents"));
    EXPECT_EQ(s.ToJson(true)["GammaNetworkAppKey"], "gamma-secret");

    // A read-back of that JSON leaves the reader's own secrets in place.
    ZuvoFrameworkSettings other = framework::MakeShippedFrameworkSettings();
    // The snapshot lacks the secret fields and members, and FromJson keeps what is missing. The
    // other object therefore takes over the version and the reach-level list but still holds its
    // own "placeholder" values.
    json snapshot = s.ToJson();
    snapshot["latestAppVersion"] = "3.0";
    std::string error;
    ASSERT_TRUE(other.FromJson(snapshot, &error)) << error;
    EXPECT_EQ(other.LatestAppVersion(), "3.0");
    EXPECT_EQ(other.GammaNetworkAppKey, "placeholder");
    EXPECT_EQ(other.AnalyticsSdkKeys.SecretKey.iOS, "placeholder");
    EXPECT_EQ(other.AttributionKeys.AppToken.android, "placeholder");
    EXPECT_EQ(other.AttributionKeys.ReachLevelEvents, s.AttributionKeys.ReachLevelEvents);
}

TEST(ZuvoFrameworkSettingsJsonTest, FromJsonIsAllOrNothing) {
    ZuvoFrameworkSettings s;
    std::string error;
    // The version is valid and the ad switch is not. The call must return false, name the
    // offending field in the error and leave the version at "0.0.0", so a good value is not
    // applied when another one is refused.
    EXPECT_FALSE(s.FromJson({{"latestAppVersion", "9.0"}, {"isAdsEnabled", "no"}}, &error));
    EXPECT_NE(error.find("isAdsEnabled"), std::string::npos) << error;
    EXPECT_EQ(s.LatestAppVersion(), "0.0.0");
    EXPECT_TRUE(s.IsAdsEnabled());
    // The error pointer may be left out. JSON that is not an object is refused as a whole.
    EXPECT_FALSE(s.FromJson(json::array()));

    // Unknown names are ignored; fields missing keep their values.
    ASSERT_TRUE(s.FromJson({{"latestAppVersion", "9.0"}, {"noSuchField", 1}}));
    EXPECT_EQ(s.LatestAppVersion(), "9.0");
    EXPECT_EQ(s.ActiveGameSetup(), "default");
}

TEST(ZuvoFrameworkSettingsJsonTest, EveryFieldReadsBackWhatItWrites) {
    const ZuvoFrameworkSettings shipped = framework::MakeShippedFrameworkSettings();
    // The reader starts from the constructor defaults, so a field that is written but not read
    // back keeps its default and shows as a difference wherever the shipped value is another one.
    ZuvoFrameworkSettings fresh;
    ASSERT_TRUE(fresh.FromJson(shipped.ToJson(true)));
    EXPECT_EQ(fresh.ToJson(true), shipped.ToJson(true));
    // Equal JSON cannot reveal a member that ToJson leaves out on both sides, so these two records
    // are also compared directly.
    EXPECT_EQ(fresh.NotificationTexts, shipped.NotificationTexts);
    EXPECT_EQ(fresh.AttributionKeys, shipped.AttributionKeys);
}

// Gives each test its own Engine, alive for as long as the test uses Resources.
class ShippedSettingsTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(ShippedSettingsTest, TheResourceHoldsTheShippedValuesAndCopiesAreIndependent) {
    // The lookup must find nothing until the registration below has run, so the order of these two
    // steps matters.
    EXPECT_EQ(engine::Resources::Load<ZuvoFrameworkSettings>("ZuvoFrameworkSettings"), nullptr);
    framework::RegisterFrameworkSettingsResource();
    ZuvoFrameworkSettings* asset = engine::Resources::Load<ZuvoFrameworkSettings>("ZuvoFrameworkSettings");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->ToJson(true), framework::MakeShippedFrameworkSettings().ToJson(true));

    // Load hands out the registered asset itself, LoadCopy a separate object. Switching ads off in
    // the copy must leave the asset's flag on; code that wants to alter settings without touching
    // the shared asset needs the copy.
    auto copy = engine::Resources::LoadCopy<ZuvoFrameworkSettings>("ZuvoFrameworkSettings");
    ASSERT_NE(copy, nullptr);
    Set(*copy, "isAdsEnabled", false);
    EXPECT_TRUE(asset->IsAdsEnabled());
}

TEST_F(ShippedSettingsTest, ShippedKeysArePlaceholdersAndEveryRequiredValueIsFilled) {
    const ZuvoFrameworkSettings s = framework::MakeShippedFrameworkSettings();
    for (const auto& f : ZuvoFrameworkSettings::Fields()) {
        if (!f.isSecret) continue;
        json value = f.get(s);
        const json both = {{"iOS", "placeholder"}, {"android", "placeholder"}};
        // With no secret members listed, the whole field is the secret, held either as one string
        // or as a pair for the two platforms. Otherwise just the named members are checked, since
        // the rest of the record may hold ordinary values.
        if (f.secretMembers.empty()) {
            EXPECT_TRUE(value == "placeholder" || value == both) << f.name << " = " << value.dump();
        }
        for (const auto& member : f.secretMembers)
            EXPECT_EQ(value[member], (json{{"iOS", "placeholder"}, {"android", "placeholder"}})) << f.name;
    }
    for (const auto* unit : {&s.AdUnitDetails.BannerAdUnit, &s.AdUnitDetails.InterstitialAdUnit,
                             &s.AdUnitDetails.RewardedVideoAdUnit}) {
        EXPECT_FALSE(unit->iOS.empty());
        EXPECT_FALSE(unit->android.empty());
    }
    for (const auto& f : ZuvoFrameworkSettings::Fields()) {
        if (f.check != FieldCheck::RequiredString) continue;
        const json value = f.get(s);
        // A required string field is either one string or a pair; for a pair both platforms must
        // be filled, so one empty side is enough to fail.
        EXPECT_TRUE(value.is_string() ? !value.get<std::string>().empty()
                                      : !value["iOS"].get<std::string>().empty() &&
                                            !value["android"].get<std::string>().empty())
            << f.name;
    }
    EXPECT_FALSE(s.IsNotificationEnabled());
    EXPECT_EQ(s.LatestAppVersion(), "0.0.0");
    EXPECT_FALSE(s.SceneToLoadOnReady.empty());
    EXPECT_EQ(s.LogLevel, framework::ZuvoLogLevel::DEBUG);
}

} // namespace
