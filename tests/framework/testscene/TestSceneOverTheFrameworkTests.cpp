/*
 * Runs the test scene on top of a booted framework to check that the two work together. The
 * fixture registers the test scene and the debug options, boots a StartupRun and lets 20 seconds
 * pass, after which the tests act through debug options, button presses and the facade. One test
 * follows the ads and the sent events across the change of scenes, and the other checks how ad
 * requests are answered when no ad is there.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "framework/startup/StartupTest.h"
#include "framework/startup/ZuvoFramework.h"
#include "framework/startup/ZuvoFrameworkHandler.h"
#include "framework/testscene/FrameworkDebugOptions.h"
#include "framework/testscene/PopupMisc.h"
#include "framework/testscene/PopupTests.h"
#include "framework/testscene/ZuvoTestScene.h"

using engine::DebugOptionsRegistry;
using engine::SceneManager;
using namespace framework;

namespace {

// Returns the one popup whose exact type is T, or null when there is none or more than one.
// Comparing typeid leaves out objects of a class derived from T.
template <class T>
T* ShownOne() {
    T* shown = nullptr;
    for (T* popup : engine::FindObjectsOfType<T>())
        if (typeid(*popup) == typeid(T)) {
            if (shown) return nullptr;
            shown = popup;
        }
    return shown;
}

// A missing button records a failure and ends only this helper, since a fatal assertion returns
// from the function it stands in; the calling test goes on.
void Press(engine::Behaviour& popup, const std::string& button) {
    engine::Transform* found = popup.GetGameObject().GetTransform().Find(button);
    ASSERT_NE(found, nullptr) << button;
    found->GetGameObject().GetComponent<engine::Button>()->Press();
}

// The game booted by the framework, then the test scene opened from the debug options.
class TestSceneOverTheFrameworkTest : public ::testing::Test {
protected:
    TestSceneOverTheFrameworkTest() {
        ZuvoTestScene::Register();
        FrameworkDebugOptions::Instance();
        run.Boot();
        run.engine.RunFor(20.0);
    }

    framework::testing::StartupRun run;
};

TEST_F(TestSceneOverTheFrameworkTest, TheMenuTakesDownTheAdsAndItsPagesReachTheRunningFramework) {
    ASSERT_TRUE(ZuvoFrameworkHandler::HasInstance());
    ASSERT_TRUE(SceneManager::IsLoaded(framework::testing::StartupRun::GameScene));
    // The same service is asked before and after the test scene opens, so the loss of the banner
    // can be put down to that step.
    AdService* ads = ZuvoFrameworkHandler::Instance()->AdsService();
    ASSERT_TRUE(ads->IsBannerShowing());

    ASSERT_TRUE(DebugOptionsRegistry::Invoke("LoadTestScene"));
    run.engine.RunFor(1.0);
    PopupTests* menu = ShownOne<PopupTests>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(SceneManager::IsLoaded(framework::testing::StartupRun::GameScene));
    EXPECT_FALSE(ads->IsBannerShowing());
    EXPECT_FALSE(ads->HasInterstitial());
    EXPECT_FALSE(ads->HasRewardedVideo());

    Press(*menu, "ShowMiscPopup");
    run.engine.RunFor(1.0);
    PopupMisc* misc = ShownOne<PopupMisc>();
    ASSERT_NE(misc, nullptr);
    for (const char* button : {"TestGameStart", "TestGameFail", "TestGameComplete"})
        Press(*misc, button);
    const std::vector<std::string> texts = run.Texts();
    // The boot may have sent texts of its own, so only the newest three are compared, one for each
    // button pressed above. There must be at least three for this range to be valid.
    const std::vector<std::string> last(texts.end() - 3, texts.end());
    EXPECT_EQ(last, (std::vector<std::string>{"Start level", "Fail level", "Complete level"}));
    EXPECT_EQ(run.sent.back().statusValue, "0");

    ASSERT_TRUE(DebugOptionsRegistry::Invoke("UnloadTestScene"));
    run.engine.RunFor(1.0);
    EXPECT_TRUE(SceneManager::IsLoaded(framework::testing::StartupRun::GameScene));
    EXPECT_FALSE(SceneManager::IsLoaded(ZuvoTestScene::Name));
    EXPECT_TRUE(ZuvoFrameworkHandler::HasInstance());
}

TEST_F(TestSceneOverTheFrameworkTest, TheAdSwitchesMakeTheFacadesRequestsAnswerWithoutAnAd) {
    ZuvoFramework::DestroyAds(); // no ad could answer them otherwise
    std::vector<bool> rewarded;
    int interstitials = 0;
    ZuvoFramework::ShowRewardedVideo("gamefailmenuretry_rewarded",
                                     [&](bool earned) { rewarded.push_back(earned); });
    // With the switch off and no ad to show, the callback still comes, with false. No frames are
    // run in this test, so it must come before the request returns.
    EXPECT_EQ(rewarded, std::vector<bool>{false});

    // One switch is set by full name with a value and the other by its bare name, which turns it
    // on.
    ASSERT_TRUE(engine::ApplyDebugOption("Ads/IsRewardedSkipped=true"));
    ASSERT_TRUE(engine::ApplyDebugOption("IsInterstitialSkipped"));
    ZuvoFramework::ShowRewardedVideo("gamefailmenuretry_rewarded",
                                     [&](bool earned) { rewarded.push_back(earned); });
    ZuvoFramework::ShowInterstitial("levelcomplete_interstitial", [&] { ++interstitials; });
    // The first entry is left from the request before the switches were set; the skipped one adds
    // true, as if the video had been watched.
    EXPECT_EQ(rewarded, (std::vector<bool>{false, true}));
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(run.log.Contains("Tester skipped rewarded video."));
}

} // namespace
