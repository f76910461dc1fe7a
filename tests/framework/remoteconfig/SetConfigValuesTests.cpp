/*
 * Checks how texts from a remote configuration service are turned into values of the settings
 * asset, and what happens to texts that cannot be converted. Most tests take the shipped settings,
 * build a service that reports those same values as text, change a few entries and run
 * SetConfigValues over the pair. The outcome is read back from the settings and from the warnings
 * caught by a LogCapture opened just before the pass. Starting from the asset's own values
 * matters: a field that differs afterwards differs because of the entry the test changed. The last
 * test exercises the text conversions directly, without a service.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/IRemoteConfigService.h"
#include "engine/runtime/Engine.h"
#include "framework/remoteconfig/ZuvoConfigValue.h"
#include "framework/remoteconfig/ZuvoFrameworkSettingsRemoteConfigExtension.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

using namespace framework;
using nlohmann::json;
using Extension = ZuvoFrameworkSettingsRemoteConfigExtension;

namespace {

// A service that reports exactly the texts it is given.
class FixedRemoteConfig : public engine::IRemoteConfigService {
public:
    // Tests write here directly. An entry with an empty text and an absent entry are different
    // cases: the first is a value, the second means the service does not know the key.
    std::map<std::string, std::string> values;

    // The four asynchronous calls drop their callbacks, so code that waited for an answer from
    // this service would wait for ever. The pass under test has to work from reads alone.
    void CheckDependencies(std::function<void(engine::DependencyStatus)>) override {}
    void SetDefaults(const json&, std::function<void()>) override {}
    void Fetch(double, std::function<void(const engine::RemoteFetchResult&)>) override {}
    void Activate(std::function<void(bool)>) override {}
    // A known key is reported with the Remote source even when its text is empty or is just the
    // asset's own default, so the pass treats each entry as a real remote value. An unknown key
    // gives a default-constructed value.
    engine::RemoteConfigValue GetValue(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return {};
        return {it->second, engine::RemoteValueSource::Remote};
    }
    bool HasKey(const std::string& key) const override { return values.count(key) > 0; }
    // Keys and AllValues answer empty even when entries exist, so the pass has to ask for its
    // fields by name.
    std::vector<std::string> Keys() const override { return {}; }
    std::map<std::string, engine::RemoteConfigValue> AllValues() const override { return {}; }
};

// The service as it stands before any fetch: every remote key holds the asset's own value as text.
FixedRemoteConfig DefaultsOf(const ZuvoFrameworkSettings& settings) {
    FixedRemoteConfig service;
    // Kept in a local because items() refers to the object it is called on; on a temporary it
    // would be left dangling during the loop.
    const json defaults = Extension::GetConfigValues(settings);
    // Strings are copied raw because dump() would put quotes around them, turning default into
    // "default" with the quotes inside the value. Other types use their JSON text, such as true, 3
    // or 30.0.
    for (auto& [key, value] : defaults.items())
        service.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return service;
}

// The key must name a remote field: the result of the lookup is dereferenced without a check.
json FieldValue(const ZuvoFrameworkSettings& settings, const std::string& remoteKey) {
    const SettingsField* field = ZuvoFrameworkSettings::FindRemoteField(remoteKey);
    return field->get(settings);
}

// Gives the list in the settings' own form, where the platform texts sit in a nested eventId
// object under iOS and android. The remote form the pass reads is flatter, with ios and android
// beside levelIndex.
json ReachLevels(const ZuvoFrameworkSettings& settings) {
    return json(settings.AttributionKeys.ReachLevelEvents);
}

class SetConfigValuesTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

// Each row sets one key on a fresh copy of the shipped settings, so rows do not influence one
// another and can be reordered or added freely.
TEST_F(SetConfigValuesTest, ConversionTable) {
    const ZuvoFrameworkSettings shipped = MakeShippedFrameworkSettings();
    const json shippedLevels = ReachLevels(shipped);
    // With an empty shipped list, the rows that expect the list to be kept could not tell a kept
    // list from a cleared one.
    ASSERT_FALSE(shipped.AttributionKeys.ReachLevelEvents.empty());

    struct Case {
        std::string key;
        std::optional<std::string> remote; // none: the service has no value for the key at all
        json expected;                     // the field's JSON form afterwards
        bool logged;                       // a warning that the field keeps its value
    };
    const json keepLevels = shippedLevels;
    // 4294967299 is 2^32 + 3, so its low 32 bits give 3; 2147483648 is 2^31 and wraps to the
    // lowest 32-bit integer. The shipped count is 3 too, so in such a row the missing warning is
    // what tells a converted value from a kept one. Numbers may have blanks around them, but "
    // true" is false because the boolean pattern gets no trimming. 1e39 is a valid double yet
    // above the float maximum of about 3.4e38, so it is refused.
    const std::vector<Case> cases = {
        // Booleans: the pattern, in any case; every other text is false.
        {"isAdsEnabled", "false", false, false},
        {"HasAdInFirstLevel", "TRUE", true, false},
        {"HasAdInFirstLevel", "Yes", true, false},
        {"HasAdInFirstLevel", "on", true, false},
        {"HasAdInFirstLevel", "t", true, false},
        {"HasAdInFirstLevel", "1", true, false},
        {"isAdsEnabled", "0", false, false},
        {"isAdsEnabled", "banana", false, false},
        {"isAdsEnabled", " true", false, false},
        {"isAdsEnabled", "", false, false},
        // 32-bit integers: the low 32 bits of the 64-bit value.
        {"maxGameCountForInterstitial", "4294967299", 3, false},
        {"maxGameCountForInterstitial", "-1", -1, false},
        {"maxGameCountForInterstitial", "2147483648", -2147483648, false},
        {"maxGameCountForInterstitial", " 12 ", 12, false},
        {"maxGameCountForInterstitial", "+7", 7, false},
        {"maxGameCountForInterstitial", "7.9", 7, false},
        {"maxGameCountForInterstitial", "abc", 3, true},
        {"maxGameCountForInterstitial", "", 3, true},
        {"maxGameCountForInterstitial", "12abc", 3, true},
        {"maxGameCountForInterstitial", "99999999999999999999", 3, true},
        {"AppRaterPostponeCooldownInSeconds", "3600", 3600, false},
        // Floats: the double narrowed.
        {"interstitialFrequency", "45.5", 45.5, false},
        {"interstitialFrequency", "-2", -2.0, false},
        {"interstitialFrequency", "1e2", 100.0, false},
        {"interstitialFrequency", "fast", 30.0, true},
        {"interstitialFrequency", "nan", 30.0, true},
        {"interstitialFrequency", "1e39", 30.0, true},
        {"interstitialFrequency", "1,5", 30.0, true},
        // Texts: as they come, empty included.
        {"activeGameSetup", "{\"sets\":[1,2]}", "{\"sets\":[1,2]}", false},
        {"latestAppVersion", "1.2.3", "1.2.3", false},
        {"appTrackingOkButton", "", "", false},
        // The JSON reach-level list.
        {"ReachLevelEvents", R"({"reachLevelEventData":[{"levelIndex":5,"ios":"A","android":"B"}]})",
         json::array({{{"levelIndex", 5}, {"eventId", {{"iOS", "A"}, {"android", "B"}}}}}), false},
        {"ReachLevelEvents", R"({"somethingElse":1})", json::array(), false},
        {"ReachLevelEvents", "not json", keepLevels, true},
        {"ReachLevelEvents", R"({"reachLevelEventData":5})", keepLevels, true},
        {"ReachLevelEvents", R"({"reachLevelEventData":[{"levelIndex":"five"}]})", keepLevels, true},
        {"ReachLevelEvents", std::string(65000, '[') + std::string(65000, ']'), keepLevels, true},
        // A key the service does not know keeps the field, whatever its type.
        {"isAdsEnabled", std::nullopt, true, true},
        {"activeGameSetup", std::nullopt, "default", true},
        {"FirstRatingThreshold", std::nullopt, 1, true},
        {"ReachLevelEvents", std::nullopt, keepLevels, true},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + (c.remote ? "\"" + *c.remote + "\"" : std::string("(missing)")));
        ZuvoFrameworkSettings settings = shipped;
        FixedRemoteConfig service = DefaultsOf(settings);
        // An absent text removes the key instead of storing an empty one, because an empty text is
        // a valid value for strings and booleans.
        if (c.remote)
            service.values[c.key] = *c.remote;
        else
            service.values.erase(c.key);

        engine::LogCapture log;
        Extension::SetConfigValues(settings, service);

        // The reach levels are compared as a parsed list because the remote defaults carry them as
        // one JSON text.
        json actual = c.key == "ReachLevelEvents" ? ReachLevels(settings) : FieldValue(settings, c.key);
        EXPECT_EQ(actual, c.expected);
        auto warnings = log.Texts(engine::LogLevel::Warning);
        if (c.logged) {
            // Stops the test if the count differs, since the checks below index the first warning.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("keeps its value"), std::string::npos) << warnings[0];
        } else {
            // The streamed operand is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        }
        // Every other remote field reads back as it was: the service reported the asset's own values.
        json after = Extension::GetConfigValues(settings);
        json before = Extension::GetConfigValues(shipped);
        // The row's own field is taken out of both sides, as it may have changed and has been
        // checked above.
        after.erase(c.key);
        before.erase(c.key);
        EXPECT_EQ(after, before);
    }
}

TEST_F(SetConfigValuesTest, DefaultsReadBackAsTheShippedValues) {
    // The defaults handed to the service, read back, change nothing: in particular the reach-level list
    // default has the shape the override reads, so a run without remote values keeps the shipped list.
    ZuvoFrameworkSettings settings = MakeShippedFrameworkSettings();
    // Passing true includes the secret fields, so a change to one of those would be noticed as
    // well.
    const json before = settings.ToJson(true);
    FixedRemoteConfig service = DefaultsOf(settings);
    engine::LogCapture log;
    Extension::SetConfigValues(settings, service);
    EXPECT_EQ(settings.ToJson(true), before);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
    // The list's replacement is announced, then its count.
    auto debug = log.Texts(engine::LogLevel::Debug);
    // The complete debug output is compared in order, so one more debug line written during the
    // pass makes this test fail.
    std::vector<std::string> expected = {"SetReachLevel",
                                         std::to_string(settings.AttributionKeys.ReachLevelEvents.size())};
    EXPECT_EQ(debug, expected);
}

TEST_F(SetConfigValuesTest, RefusedValuesDoNotStopThePass) {
    ZuvoFrameworkSettings settings = MakeShippedFrameworkSettings();
    FixedRemoteConfig service = DefaultsOf(settings);
    // Good and bad values spread over the declaration order.
    service.values["HasAdInFirstLevel"] = "true";           // before the bad ones
    // Not a number, so the field keeps its shipped 10 and one warning is written. The broken JSON
    // below accounts for the second; "false" and "no" are ordinary booleans and add none.
    service.values["timeBeforeFirstInterstitial"] = "soon"; // bad
    service.values["ReachLevelEvents"] = "[oops";           // bad JSON
    service.values["isAdsEnabled"] = "false";               // after them
    service.values["IsAppRaterEnabled"] = "no";             // the last remote field
    engine::LogCapture log;
    Extension::SetConfigValues(settings, service);
    EXPECT_TRUE(settings.HasAdInFirstLevel());
    EXPECT_EQ(settings.TimeBeforeFirstInterstitial(), 10.0f);
    EXPECT_EQ(settings.AttributionKeys.ReachLevelEvents,
              MakeShippedFrameworkSettings().AttributionKeys.ReachLevelEvents);
    EXPECT_FALSE(settings.IsAdsEnabled());
    EXPECT_FALSE(settings.IsAppRaterEnabled());
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 2u);
}

TEST_F(SetConfigValuesTest, DefaultsCoverTheRemoteFieldsInTextForm) {
    ZuvoFrameworkSettings settings = MakeShippedFrameworkSettings();
    json values = Extension::GetConfigValues(settings);
    // The number of remote fields is fixed here, in the details below and in the SetDefaults check
    // of the remote configuration tests; adding a field means changing all three.
    EXPECT_EQ(values.size(), 23u);
    EXPECT_EQ(values["isAdsEnabled"], true);
    EXPECT_EQ(values["maxGameCountForInterstitial"], 3);
    EXPECT_EQ(values["interstitialFrequency"], 30.0);
    EXPECT_EQ(values["appTrackingTermsButton"], "Terms & Use");
    // Must hold before the next line, because get<std::string>() throws on another JSON type.
    ASSERT_TRUE(values["ReachLevelEvents"].is_string());
    EXPECT_TRUE(json::parse(values["ReachLevelEvents"].get<std::string>()).contains("reachLevelEventData"));
    // Asked with contains because operator[] on a non-const JSON object would insert the missing
    // key as null.
    EXPECT_FALSE(values.contains("ABTestKey"));

    std::vector<ConfigDetails> details = Extension::GetDefaultConfigDetails(settings);
    ASSERT_EQ(details.size(), 23u);
    // Declaration order, with the platform's text forms.
    EXPECT_EQ(details[0].Key, "activeGameSetup");
    EXPECT_EQ(details[0].Value, "default");
    EXPECT_EQ(details[1].Key, "HasAdOnGameSceneReload");
    // This form capitalises booleans, while the JSON text is lower case. Both read back alike
    // because the boolean pattern ignores case.
    EXPECT_EQ(details[1].Value, "True");
    EXPECT_EQ(details[2].Value, "False");
    std::map<std::string, std::string> byKey;
    for (const auto& d : details)
        byKey[d.Key] = d.Value;
    // Whole floats lose their fraction in this form: 10, where the JSON text would be 10.0.
    EXPECT_EQ(byKey["timeBeforeFirstInterstitial"], "10");
    EXPECT_EQ(byKey["AppRaterPostponeCooldownInSeconds"], "86400");
    EXPECT_EQ(byKey["ReachLevelEvents"], values["ReachLevelEvents"].get<std::string>());
    EXPECT_EQ(byKey.count("ABTestKey"), 0u);
}

// One text is looked at as string, boolean, double and 64-bit integer independently: "1" is true
// and also a number, while "On" is true without being one.
TEST_F(SetConfigValuesTest, ConfigValueViews) {
    struct Case {
        std::string text;
        bool boolean;
        std::optional<double> number;
        std::optional<std::int64_t> whole;
    };
    // Fractions are cut towards zero, so -45.5 gives -45. The two texts around 2^63 round to the
    // same double, yet one has a whole value and the other has none, so the integer cannot be
    // derived from the double alone.
    const std::vector<Case> cases = {
        {"1", true, 1.0, 1},
        {"On", true, std::nullopt, std::nullopt},
        {"y", true, std::nullopt, std::nullopt},
        {"45.5", false, 45.5, 45},
        {"-45.5", false, -45.5, -45},
        {"  8  ", false, 8.0, 8},
        {"9223372036854775807", false, 9223372036854775807.0, INT64_MAX},
        {"9223372036854775808", false, 9223372036854775808.0, std::nullopt},
        {"1e30", false, 1e30, std::nullopt},
        {"inf", false, std::nullopt, std::nullopt},
        {"0x10", false, std::nullopt, std::nullopt},
        {"+-1", false, std::nullopt, std::nullopt},
        {"", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        ZuvoConfigValue value(c.text);
        EXPECT_EQ(value.StringValue(), c.text);
        EXPECT_EQ(value.BooleanValue(), c.boolean);
        EXPECT_EQ(value.TryDoubleValue(), c.number);
        EXPECT_EQ(value.TryLongValue(), c.whole);
        // LongValue falls back to 0, which cannot be told from a real "0"; TryLongValue keeps the
        // two apart.
        EXPECT_EQ(value.LongValue(), c.whole.value_or(0));
    }
}

} // namespace
