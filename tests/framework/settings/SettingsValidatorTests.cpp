/*
 * Checks the validation attributes one by one, then SettingsValidator on whole settings objects
 * and on a hand-built record. Results are read in three ways: as a returned bool, as captured log
 * messages and as report text. The current platform is shared state that changes how platform
 * strings are judged, so tests that depend on it set it first through OnPlatform.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/settings/KeysSheetFixture.h"
#include "framework/settings/SettingsValidator.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

using engine::Application;
using engine::LogCapture;
using engine::LogLevel;
using engine::RuntimePlatform;
using framework::SettingsValidator;
using framework::ValidatedObject;
using framework::ValidatedValue;
using framework::ValidationResult;
using framework::ZuvoFrameworkSettings;
using framework::ZuvoPlatformSpecificString;
using framework::ZuvoRequiredAttribute;
using framework::ZuvoRequiredIntAttribute;
using framework::ZuvoRequiredStringAttribute;

namespace {

// Sets the platform for one scope and puts the previous one back at its end, even when a failed
// ASSERT leaves the test early. Without that, a test's platform would carry over into later tests
// of the same process.
class OnPlatform {
public:
    // The old platform is read in the initializer list, which runs before the body replaces it.
    explicit OnPlatform(RuntimePlatform platform) : before(Application::Platform()) {
        Application::SetPlatform(platform);
    }
    ~OnPlatform() { Application::SetPlatform(before); }

private:
    RuntimePlatform before;
};

// Builds the report text directly from the validation result, so tests can compare it without
// capturing the log.
std::string Report(const ZuvoFrameworkSettings& settings) {
    return SettingsValidator::Report(settings.Name(), SettingsValidator::Validate(&settings));
}

// The plain attribute asks only whether something is there: an empty text passes, while an absent
// value or a null object pointer fails. The string attribute also wants content and refuses values
// that are not text, such as the number 5.
TEST(ZuvoValidationAttributeTest, EachAttributeAcceptsWhatItRequires) {
    OnPlatform editor(RuntimePlatform::Editor);
    const ZuvoRequiredAttribute required;
    const ZuvoRequiredStringAttribute requiredString;
    struct Case {
        const char* what;
        ValidatedValue value;
        bool required;
        bool requiredString;
    };
    const std::vector<Case> cases = {
        {"absent", std::monostate{}, false, false},
        {"null object", std::shared_ptr<const ValidatedObject>{}, false, false},
        {"object", std::make_shared<const ValidatedObject>(), true, false},
        {"text", std::string("x"), true, true},
        {"empty text", std::string(), true, false},
        {"both halves", ZuvoPlatformSpecificString("i", "a"), true, true},
        // The editor reads the iOS half; the Android half, which ships, is checked as well.
        {"iOS half only", ZuvoPlatformSpecificString("i", ""), true, false},
        {"Android half only", ZuvoPlatformSpecificString("", "a"), true, false},
        {"number", 5, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(required.IsValid(c.value), c.required) << c.what;
        EXPECT_EQ(requiredString.IsValid(c.value), c.requiredString) << c.what;
    }
    EXPECT_EQ(required.FormatErrorMessage("Key"), "The Key is null.");
    EXPECT_EQ(requiredString.FormatErrorMessage("Key"), "The Key is empty or null.");
}

// Unlike in the editor, where both halves are needed, an empty iOS half is accepted here.
TEST(ZuvoValidationAttributeTest, OnAndroidOnlyTheAndroidHalfCounts) {
    OnPlatform android(RuntimePlatform::Android);
    const ZuvoRequiredStringAttribute requiredString;
    EXPECT_TRUE(requiredString.IsValid(ZuvoPlatformSpecificString("", "a")));
    EXPECT_FALSE(requiredString.IsValid(ZuvoPlatformSpecificString("i", "")));
}

TEST(ZuvoValidationAttributeTest, RequiredIntChecksTypeBoundsThatAreSetAndZero) {
    // With no bounds set, any int except zero passes, so -5 is accepted and 0 is not.
    ZuvoRequiredIntAttribute plain;
    ZuvoRequiredIntAttribute bounded;
    // Both bounds are inclusive: -2 and 10 pass, -5 and 11 fail. Zero lies inside the range, but
    // it still needs CanBeZero to be accepted.
    bounded.SetMin(-2);
    bounded.SetMax(10);
    bounded.CanBeZero = true;
    ZuvoRequiredIntAttribute minOnly;
    // The maximum stays unset and must not act as a limit, so 1000000 passes.
    minOnly.SetMin(3);
    struct Case {
        ValidatedValue value;
        bool plain, bounded, minOnly;
    };
    // The value must hold exactly an int: a 64-bit 5 and the text "5" are refused even by the
    // attribute without bounds.
    const std::vector<Case> cases = {
        {0, false, true, false},
        {-5, true, false, false},
        {-2, true, true, false},
        {10, true, true, true},
        {11, true, false, true},
        {1000000, true, false, true},
        {std::int64_t{5}, false, false, false},
        {std::string("5"), false, false, false},
        {std::monostate{}, false, false, false},
    };
    // The rows have no label, so a failure prints the row's position, counted from 0.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(plain.IsValid(cases[i].value), cases[i].plain) << i;
        EXPECT_EQ(bounded.IsValid(cases[i].value), cases[i].bounded) << i;
        EXPECT_EQ(minOnly.IsValid(cases[i].value), cases[i].minOnly) << i;
    }
    EXPECT_EQ(plain.FormatErrorMessage("Count"), "The Count does not fit given conditions");
}

TEST(SettingsValidatorTest, TheShippedAssetIsValidAndLogsSo) {
    OnPlatform editor(RuntimePlatform::Editor);
    const ZuvoFrameworkSettings shipped = framework::MakeShippedFrameworkSettings();
    // The capture has to exist before Validate runs, since the success message is logged during
    // that call.
    LogCapture log;
    EXPECT_TRUE(shipped.Validate());
    EXPECT_EQ(log.Texts(LogLevel::Debug),
              std::vector<std::string>{"ZuvoFrameworkSettings is valid for use."});
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(SettingsValidatorTest, EmptyAdUnitsReportThreeLinesUnderTheirRecord) {
    OnPlatform editor(RuntimePlatform::Editor);
    ZuvoFrameworkSettings settings = framework::MakeShippedFrameworkSettings();
    // Empties all three test ad units and leaves the live ones filled. The report heads them with
    // "AdUnitDetails", not with the name of the member that was cleared.
    settings.TestAdUnitDetails = {};
    LogCapture log;
    EXPECT_FALSE(settings.Validate());
    // The whole report is one error message with line breaks in it, not one message per line. It
    // equals the report for the imported sheet, although the banner there still has its Android
    // half, because the text does not say which half is missing.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{framework::testing::KeysSheetReport});
}

TEST(SettingsValidatorTest, AnEmptyAssetReportsEveryRequiredPublicMemberByOwnerInOrder) {
    OnPlatform editor(RuntimePlatform::Editor);
    // Default-constructed rather than shipped, so the required members start out empty.
    ZuvoFrameworkSettings settings;
    // Private fields are never visited, whatever they hold.
    ASSERT_TRUE(settings.AppleStoreIdForRating().empty());
    // The live and test ad units share one heading, which is why the same three lines appear twice
    // beneath it. The settings' own members follow under the asset's name, and the nested key
    // records come after them.
    EXPECT_EQ(Report(settings), "ZuvoFrameworkSettings is invalid! Please check\n"
                                "--AdUnitDetails\n"
                                "----The BannerAdUnit is empty or null.\n"
                                "----The InterstitialAdUnit is empty or null.\n"
                                "----The RewardedVideoAdUnit is empty or null.\n"
                                "----The BannerAdUnit is empty or null.\n"
                                "----The InterstitialAdUnit is empty or null.\n"
                                "----The RewardedVideoAdUnit is empty or null.\n"
                                "--ZuvoFrameworkSettings\n"
                                "----The AlphaNetworkAppId is empty or null.\n"
                                "----The BetaNetworkAppId is empty or null.\n"
                                "----The GammaNetworkAppId is empty or null.\n"
                                "----The GammaNetworkAppKey is empty or null.\n"
                                "----The DeltaNetworkSdkKey is empty or null.\n"
                                "----The MobileAdsApplicationIdentifier is empty or null.\n"
                                "--AnalyticsSdkKeys\n"
                                "----The GameKey is empty or null.\n"
                                "----The SecretKey is empty or null.\n"
                                "--AttributionKeys\n"
                                "----The AppToken is empty or null.");
}

TEST(SettingsValidatorTest, AMissingAndroidHalfFailsInTheEditor) {
    OnPlatform editor(RuntimePlatform::Editor);
    ZuvoFrameworkSettings settings = framework::MakeShippedFrameworkSettings();
    // SecretKey is cleared first but reported last: the report follows the order in which members
    // are visited, not the order of the changes. Each iOS half is still filled, so only the
    // Android check can fail here.
    settings.AnalyticsSdkKeys.SecretKey.android.clear();
    settings.BetaNetworkAppId.android.clear();
    EXPECT_EQ(Report(settings), "ZuvoFrameworkSettings is invalid! Please check\n"
                                "--ZuvoFrameworkSettings\n"
                                "----The BetaNetworkAppId is empty or null.\n"
                                "--AnalyticsSdkKeys\n"
                                "----The SecretKey is empty or null.");
}

TEST(SettingsValidatorTest, AbsentObjectsAndAbsentMemberValuesReportObjectIsNull) {
    // A null root still gives a normal result, with its single error under the "Object Validation"
    // heading.
    EXPECT_EQ(SettingsValidator::Report("X", SettingsValidator::Validate(nullptr)),
              "X is invalid! Please check\n--Object Validation\n----Object is null.");
    // A checked member without a value fails its check and adds the null-object line as well.
    auto record = std::make_shared<const ValidatedObject>(
        ValidatedObject{"Record",
                        {{"Missing", {std::make_shared<ZuvoRequiredAttribute>()}, std::monostate{}},
                         {"Unchecked", {}, std::monostate{}},
                         {"Count", {std::make_shared<ZuvoRequiredIntAttribute>()}, 4}}});
    // Of the three members only "Missing" adds errors. "Unchecked" is just as absent but has no
    // attributes, so it does not even add the null-object line, and 4 is a non-zero int that
    // passes its check.
    const ValidationResult result = SettingsValidator::ValidateInternal(record);
    EXPECT_EQ(SettingsValidator::Report("Record", result),
              "Record is invalid! Please check\n--Record\n----The Missing is null.\n--Object Validation\n"
              "----Object is null.");
    // A bare text has no members to check, so validating it on its own finds no errors.
    EXPECT_TRUE(SettingsValidator::ValidateInternal(std::string("plain")).IsValid());
}

} // namespace
