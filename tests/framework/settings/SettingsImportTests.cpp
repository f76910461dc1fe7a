/*
 * Imports the keys sheet from KeysSheetFixture.h into a settings object and compares the resulting
 * members with the rows they should come from. The fixture class holds both the sheet and the
 * settings, and its constructor only links them. Each test calls ParseFromCsv itself, so it can
 * first swap the sheet or remove it. Expected values are written as iOS and Android halves, where
 * an empty half means that no row supplied it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/settings/KeysSheetFixture.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

using engine::LogCapture;
using engine::LogLevel;
using framework::ReachDayEvent;
using framework::ReachLevelEvent;
using framework::TextAsset;
using framework::ZuvoFrameworkSettings;
using framework::ZuvoPlatformSpecificString;

namespace {

// The iOS half comes first, as in the constructor this forwards to; swapping the arguments would
// still compile.
ZuvoPlatformSpecificString Pair(std::string ios, std::string android) {
    return ZuvoPlatformSpecificString(std::move(ios), std::move(android));
}

// The shipped asset with the reach lists of a hand-edited asset, imported from the fixture sheet.
class SettingsImportTest : public ::testing::Test {
protected:
    // The starting texts "a", "b" and "c" occur nowhere in the sheet as values, so any that
    // survive an import show up at once. The indices 3, 7 and 2 are there to be found again
    // afterwards.
    SettingsImportTest() : sheet("KeysSheet", framework::testing::KeysSheet) {
        settings.AttributionKeys.ReachLevelEvents = {{3, Pair("a", "a")}, {7, Pair("b", "b")}};
        settings.AttributionKeys.ReachDayEvents = {ReachDayEvent(2, Pair("c", "c"))};
        settings.SetCsvFile(&sheet);
    }

    // Declared before the settings, so it is built first and destroyed last; the pointer given to
    // SetCsvFile stays valid as long as the fixture's settings exist.
    TextAsset sheet;
    ZuvoFrameworkSettings settings = framework::MakeShippedFrameworkSettings();
};

// The alpha rows show that the first match wins: "alpha-ios" is taken and "alpha-ios-later" is
// ignored. The rewarded rows show how platform cells are read: "whatever" fills the iOS half and
// "Android phone" the Android half. Gamma shows that the Data cell can matter: its App Key row is
// the first Android row of that tag, yet the app ID takes "gamma-android".
TEST_F(SettingsImportTest, EachTargetTakesTheFirstMatchingRowOfItsTagAndPlatform) {
    settings.ParseFromCsv();
    struct Case {
        const char* target;
        ZuvoPlatformSpecificString actual;
        ZuvoPlatformSpecificString expected;
    };
    const ZuvoFrameworkSettings& s = settings;
    // The table copies the members when it is built, so it has to come after ParseFromCsv; built
    // earlier, it would hold the values from before the import.
    const std::vector<Case> cases = {
        {"banner", s.AdUnitDetails.BannerAdUnit, Pair("live-banner-ios", "live-banner-android")},
        // "interstitial" does not contain "Interstitial": the later row is taken.
        {"interstitial", s.AdUnitDetails.InterstitialAdUnit,
         Pair("live-interstitial-ios", "live-interstitial-android")},
        {"rewarded", s.AdUnitDetails.RewardedVideoAdUnit, Pair("live-rewarded-ios", "live-rewarded-android")},
        {"test banner", s.TestAdUnitDetails.BannerAdUnit, Pair("", "test-banner-android")},
        {"test interstitial", s.TestAdUnitDetails.InterstitialAdUnit, Pair("", "")},
        {"test rewarded", s.TestAdUnitDetails.RewardedVideoAdUnit, Pair("", "")},
        {"alpha", s.AlphaNetworkAppId, Pair("alpha-ios", "alpha-android")},
        {"beta", s.BetaNetworkAppId, Pair("beta-ios", "beta-android")},
        {"gamma", s.GammaNetworkAppId, Pair("gamma-ios", "gamma-android")},
        // No rows: the targets are emptied, not kept.
        {"epsilon", s.EpsilonNetworkAppId, Pair("", "")},
        {"zeta", s.ZetaNetworkAppId, Pair("", "")},
        // "Beta Network" rows hold "eta Network", not "Eta Network".
        {"eta id", s.EtaNetworkAppId, Pair("eta-ios", "")},
        {"eta signature", s.EtaNetworkAppSignature, Pair("", "eta-signature-android")},
        {"prebid app", s.PrebidKeys.AppId, Pair("prebid-app-ios", "")},
        {"prebid banner", s.PrebidKeys.BannerId, Pair("", "prebid-banner-android")},
        {"prebid interstitial", s.PrebidKeys.InterstitialId, Pair("", "")},
        {"kappa distribution", s.KappaNetworkDistributionId, Pair("", "kappa-distribution-android")},
        {"kappa user", s.KappaNetworkUserId, Pair("kappa-user-ios", "kappa-user-android")},
        {"game key", s.AnalyticsSdkKeys.GameKey, Pair("game-key-ios", "game-key-android")},
        {"secret key", s.AnalyticsSdkKeys.SecretKey, Pair("secret-key-ios", "secret-key-android")},
        {"mobile ads", s.MobileAdsApplicationIdentifier, Pair("mobile-ads-ios", "mobile-ads-android")},
        // Not imported: the shipped values stay.
        {"theta", s.ThetaNetworkAppId, Pair("placeholder", "placeholder")},
        {"iota", s.IotaNetworkAppId, Pair("placeholder", "placeholder")},
        {"app token", s.AttributionKeys.AppToken, Pair("placeholder", "placeholder")},
    };
    // The halves are compared separately, so a failure names both the target and the platform that
    // went wrong.
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual.iOS, c.expected.iOS) << c.target;
        EXPECT_EQ(c.actual.android, c.expected.android) << c.target;
    }
    // Texts read from either platform: the first row of the tag wins.
    EXPECT_EQ(s.DeltaNetworkSdkKey, "delta-key");
    EXPECT_EQ(s.GammaNetworkAppKey, "gamma-key");
    EXPECT_EQ(s.LambdaNetworkAccountId, "lambda-account");
}

// Rows are paired by their position within each platform, not by the level in the Data cell. The
// third Android row, level20, has no third iOS row, so its iOS half is empty; its index is 0
// because the old list had only two entries to take one from. "not_zuvoevent_level1" holds the
// prefix but does not start with it, and would otherwise have filled that empty half.
TEST_F(SettingsImportTest, ReachListsAreRebuiltFromTheSheetKeepingIndicesByPosition) {
    settings.ParseFromCsv();
    const std::vector<ReachLevelEvent> levels = {{3, Pair("level5-ios", "level5-android")},
                                                 {7, Pair("level10-ios", "level10-android")},
                                                 {0, Pair("", "level20-android")}};
    EXPECT_EQ(settings.AttributionKeys.ReachLevelEvents, levels);
    const std::vector<ReachDayEvent> days = {ReachDayEvent(2, Pair("day1-ios", "day1-android"))};
    EXPECT_EQ(settings.AttributionKeys.ReachDayEvents, days);
}

TEST_F(SettingsImportTest, ASheetWithoutAttributionRowsEmptiesBothReachLists) {
    TextAsset other("Other", "Type,Data,Platform,Value\nAlpha Network,App ID,iOS,x\n");
    // The settings now point at a local sheet, so the parse has to run before this test's scope
    // ends.
    settings.SetCsvFile(&other);
    settings.ParseFromCsv();
    EXPECT_TRUE(settings.AttributionKeys.ReachLevelEvents.empty());
    EXPECT_TRUE(settings.AttributionKeys.ReachDayEvents.empty());
    EXPECT_EQ(settings.AlphaNetworkAppId, Pair("x", ""));
    EXPECT_EQ(settings.AdUnitDetails.BannerAdUnit, Pair("", ""));
}

TEST_F(SettingsImportTest, AMissingSheetLogsAndChangesNothing) {
    settings.SetCsvFile(nullptr);
    // Copied after the sheet is cleared, so the only step between the copy and the comparison is
    // the parse itself.
    const ZuvoFrameworkSettings before = settings;
    LogCapture log;
    settings.ParseFromCsv();
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"CSV File is null."});
    EXPECT_EQ(settings.ToJson(true), before.ToJson(true));

    // A sheet destroyed since it was assigned counts as missing too.
    {
        // The inner scope destroys the sheet while the settings still refer to it, so the next
        // parse meets an assigned sheet that no longer exists.
        TextAsset gone("Gone", framework::testing::KeysSheet);
        settings.SetCsvFile(&gone);
    }
    settings.ParseFromCsv();
    EXPECT_EQ(settings.ToJson(true), before.ToJson(true));
}

} // namespace
