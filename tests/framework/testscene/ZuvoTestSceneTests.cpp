/*
 * Goes through the pages of the test scene without a running framework. The base fixture loads a
 * one-scene game and opens the test scene from the debug options, so each test starts at the menu,
 * presses a button by name, lets time pass and looks at what is shown. The second fixture also
 * starts the ad SDK and opens the ads page, where a network has a row with a button for each kind
 * of ad and testers that load, time and show its units. Simulated SDK answers and call counts make
 * failures and repeated calls visible.
 */
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/consent/PopupGDPR.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"
#include "framework/testscene/FrameworkDebugOptions.h"
#include "framework/testscene/PopupAdsTest.h"
#include "framework/testscene/PopupAnalytics.h"
#include "framework/testscene/PopupMisc.h"
#include "framework/testscene/PopupNotification.h"
#include "framework/testscene/PopupRemote.h"
#include "framework/testscene/PopupTests.h"
#include "framework/testscene/ZuvoTestScene.h"

using engine::SceneManager;
using namespace framework;

namespace {

// The test scene opened from the debug options over a one-scene game, without a running framework.
class ZuvoTestSceneTest : public ::testing::Test {
protected:
    // The settings resource and both scenes have to be registered before the option is invoked.
    // Game is loaded first so that there is a scene to remember and bring back, and the second of
    // run time at the end lets the menu appear.
    ZuvoTestSceneTest() {
        RegisterFrameworkSettingsResource();
        SceneManager::Register("Assets/Scenes/Game.scene",
                               [](engine::Scene&) { engine::GameObject::Create("GameObject"); });
        ZuvoTestScene::Register();
        SceneManager::LoadScene("Game");
        FrameworkDebugOptions::Instance();
        engine::DebugOptionsRegistry::Invoke("LoadTestScene");
        engine.RunFor(1.0);
    }

    // The popups of exactly this type that are shown.
    template <class T>
    static std::vector<T*> Shown() {
        // The object's real type is compared, so a popup of a class derived from T is not counted.
        std::vector<T*> shown;
        for (T* popup : engine::FindObjectsOfType<T>())
            if (typeid(*popup) == typeid(T)) shown.push_back(popup);
        return shown;
    }
    template <class T>
    static T& One() {
        // Throws because a fatal gtest assertion does not compile in a function that returns a
        // value; gtest reports the exception as a failure of the test. The reference is good only
        // while that popup exists.
        auto shown = Shown<T>();
        if (shown.size() != 1) throw std::runtime_error(std::string("not one shown: ") + typeid(T).name());
        return *shown.front();
    }
    // Taps the popup's button, then lets the frames of `seconds` pass.
    void Press(engine::Behaviour& popup, const std::string& button, double seconds = 1.0) {
        engine::Transform* found = popup.GetGameObject().GetTransform().Find(button);
        // When the button is missing, this records a failure and leaves only the helper, not the
        // test that called it.
        ASSERT_NE(found, nullptr) << button;
        found->GetGameObject().GetComponent<engine::Button>()->Press();
        // With 0 seconds no frame runs, so the caller sees the state right after the tap.
        if (seconds > 0) engine.RunFor(seconds);
    }

    engine::Engine engine;
};

TEST_F(ZuvoTestSceneTest, LoadingShowsTheMenuInPlaceOfTheGameAndUnloadingBringsTheGameBack) {
    EXPECT_EQ(Shown<PopupTests>().size(), 1u);
    EXPECT_FALSE(SceneManager::IsLoaded("Game"));
    EXPECT_EQ(engine::GameObject::Find("GameObject"), nullptr);

    engine::DebugOptionsRegistry::Invoke("UnloadTestScene");
    engine.RunFor(1.0);
    EXPECT_TRUE(SceneManager::IsLoaded("Game"));
    EXPECT_FALSE(SceneManager::IsLoaded(ZuvoTestScene::Name));
    EXPECT_NE(engine::GameObject::Find("GameObject"), nullptr);
    EXPECT_TRUE(Shown<PopupTests>().empty());
}

TEST_F(ZuvoTestSceneTest, APageTakesTheMenusPlaceAndItsCloseBringsTheMenuBack) {
    Press(One<PopupTests>(), "ShowMiscPopup");
    EXPECT_TRUE(Shown<PopupTests>().empty());
    PopupMisc& page = One<PopupMisc>();
    Press(page, "Close");
    EXPECT_TRUE(Shown<PopupMisc>().empty());
    EXPECT_EQ(Shown<PopupTests>().size(), 1u);
}

TEST_F(ZuvoTestSceneTest, EachConsentPopupCloseShowsTheMenuOnceHoweverOftenItWasOpened) {
    // Repeating the round catches a close handler that is added at each opening and never removed:
    // the second close would then bring up two menus and the third one three.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Press(One<PopupTests>(), "ShowGDPRPopup");
        EXPECT_TRUE(Shown<PopupTests>().empty());
        One<PopupGDPR>().Close();
        engine.RunFor(1.0);
        EXPECT_EQ(Shown<PopupTests>().size(), 1u);
    }
}

TEST_F(ZuvoTestSceneTest, ClearPreferencesWipesTheFrameworksKeys) {
    // The keys have different prefixes and hold both ints and a string, so a wipe limited to one
    // group or one type would leave something behind.
    engine::Preferences::SetInt("RatingService.CheckCount", 3);
    engine::Preferences::SetString("ZaziVezov.Framework.Config.FirstOpenTime", "12/27/2026 11:24:54 AM");
    engine::Preferences::SetInt("ZaziVezov.Framework.AppTrackingResult", 3);
    Press(One<PopupTests>(), "ClearPreferences");
    for (const char* key : {"RatingService.CheckCount", "ZaziVezov.Framework.Config.FirstOpenTime",
                            "ZaziVezov.Framework.AppTrackingResult"})
        EXPECT_FALSE(engine::Preferences::HasKey(key)) << key;
}

TEST_F(ZuvoTestSceneTest, TheNotificationPageUsesUpOneTextPerTap) {
    // The test scene's own services read the resource itself.
    auto* settings = engine::Resources::Load<ZuvoFrameworkSettings>(ZuvoFrameworkSettings::ResourceName);
    // Set through the loaded pointer, before the page opens, so the services find the switch on in
    // the very object they read.
    ZuvoFrameworkSettings::FindRemoteField("IsNotificationEnabled")->set(*settings, true);
    Press(One<PopupTests>(), "ShowNotificationPopup");
    PopupNotification& page = One<PopupNotification>();
    // The count is taken from the shipped settings, so adding a text does not break the test. At
    // least one is needed, since the check at the end expects one fewer.
    const std::size_t texts = MakeShippedFrameworkSettings().NotificationTexts.size();
    ASSERT_EQ(page.notificationSettings.size(), texts);
    Press(page, "ScheduleNow");
    EXPECT_EQ(page.notificationText->GetText(), PopupNotification::ScheduledText);
    EXPECT_EQ(page.notificationSettings.size(), texts - 1);
}

TEST_F(ZuvoTestSceneTest, TheAnalyticsPageShowsTheFrameworksLogLinesWhileItIsOpen) {
    Press(One<PopupTests>(), "ShowAnalyticsPopup");
    PopupAnalytics& page = One<PopupAnalytics>();
    ZuvoLog::LogE("Test", "first line");
    ZuvoLog::Log("Test", "second line");
    // Lines from both log calls appear in the order they were written, without their tag and each
    // with a line break after it.
    EXPECT_EQ(page.response->GetText(), "first line\nsecond line\n");
}

TEST_F(ZuvoTestSceneTest, TheRemotePageListsTheRemoteValuesAfterEachFetch) {
    Press(One<PopupTests>(), "ShowRemotePopup");
    PopupRemote& page = One<PopupRemote>();
    engine.RunFor(5.0); // the first step completes, on its answer or its time-out
    const std::string listed = page.remoteDataText->GetText();
    // A search with rfind from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with the heading.
    EXPECT_EQ(listed.rfind(RemoteConfigTester::Heading, 0), 0u) << listed;
    // The line breaks on both sides tie the match to a whole line, so a longer name or value would
    // not pass.
    EXPECT_NE(listed.find("\nisAdsEnabled: True\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("\nlatestAppVersion: 0.0.0\n"), std::string::npos) << listed;

    // Each fetch must rebuild the list and not append to it: after both rounds the text has to
    // equal the first listing exactly.
    for (int fetch = 0; fetch < 2; ++fetch) {
        SCOPED_TRACE(fetch);
        // No time passes here, because the fetching text is replaced once the answer arrives.
        Press(page, "Fetch", 0);
        EXPECT_EQ(page.remoteDataText->GetText().rfind(PopupRemote::FetchingText, 0), 0u);
        engine.RunFor(5.0);
        EXPECT_EQ(page.remoteDataText->GetText(), listed);
    }
    // Cleared first, so the listing that follows can only have come from the Show button.
    page.remoteDataText->SetText("");
    Press(page, "Show");
    EXPECT_EQ(page.remoteDataText->GetText(), listed);
}

} // namespace

namespace {

class AdsTestPageTest : public ZuvoTestSceneTest {
protected:
    AdsTestPageTest() {
        // The page tests units of an ad SDK the running game has started.
        engine::Sdk::Ads().Initialize(engine::MediationConfiguration{});
        // Gives the SDK time to finish starting before the page is opened.
        engine.RunFor(3.0);
        Press(One<PopupTests>(), "ShowAdsPopup");
        // The pointer stays good because no test of this fixture closes the page.
        page = &One<PopupAdsTest>();
    }

    engine::GameObject& Row(int index) { return page->adNetworkList->GetChild(index).GetGameObject(); }
    // The kind is part of the object's path, as in "Buttons/Banner". The row and the kind must
    // exist, since the result of each lookup is dereferenced at once.
    engine::Button& ButtonOf(int row, const std::string& kind) {
        return *Row(row)
                    .GetTransform()
                    .Find("Buttons/" + kind)
                    ->GetGameObject()
                    .GetComponent<engine::Button>();
    }
    std::string LabelOf(int row, const std::string& kind) {
        return Row(row)
            .GetTransform()
            .Find("Buttons/" + kind + "/Text")
            ->GetGameObject()
            .GetComponent<engine::Text>()
            ->GetText();
    }
    // By default no frame runs after the tap, which lets a test see "Loading" before the simulated
    // answer can arrive.
    void Tap(int row, const std::string& kind, double seconds = 0) {
        ButtonOf(row, kind).Press();
        if (seconds > 0) engine.RunFor(seconds);
    }
    // The count covers the calls recorded so far, so a test that wants one more call has to
    // compare with an earlier count.
    static size_t CallCount(const std::string& name) {
        return engine::Sdk::SimulatedAds().Calls().Of(name).size();
    }

    PopupAdsTest* page = nullptr;
};

TEST_F(AdsTestPageTest, EachNetworkGetsARowAndAKindWithoutAUnitCannotBeTapped) {
    ASSERT_EQ(page->adNetworkList->ChildCount(), 2);
    EXPECT_EQ(Row(0).GetTransform().Find("Label")->GetGameObject().GetComponent<engine::Text>()->GetText(),
              "Quenor");
    EXPECT_TRUE(ButtonOf(0, "Banner").Interactable());
    EXPECT_FALSE(ButtonOf(1, "Banner").Interactable());
    EXPECT_TRUE(ButtonOf(1, "Rewarded").Interactable());
    // The second network has no banner unit, so there is one banner tester against two of each
    // other kind, which matches the disabled button above.
    EXPECT_EQ(page->bTesters.size(), 1u);
    EXPECT_EQ(page->iTesters.size(), 2u);
    EXPECT_EQ(page->rTesters.size(), 2u);
    // The plugins are loaded once for each kind and not once for each network: two rows still give
    // a count of 1.
    for (const char* plugins : {"LoadRewardedPlugins", "LoadInterstitialPlugins", "LoadBannerPlugins"})
        EXPECT_EQ(CallCount(plugins), 1u) << plugins;
}

TEST_F(AdsTestPageTest, AFullScreenTesterLoadsAndMeasuresThenShowsOnTheNextTapThenLoadsAgain) {
    for (const char* kind : {"Interstitial", "Rewarded"}) {
        SCOPED_TRACE(kind);
        const std::string show =
            std::string(kind) == "Interstitial" ? "ShowInterstitial" : "ShowRewardedVideo";
        // The first tap only starts a load. The button is locked until the load ends, so a further
        // tap cannot start a second one.
        Tap(1, kind);
        EXPECT_EQ(LabelOf(1, kind), "Loading");
        EXPECT_FALSE(ButtonOf(1, kind).Interactable());
        engine.RunFor(5.0);
        EXPECT_EQ(LabelOf(1, kind).rfind("LOAD TIME: ", 0), 0u) << LabelOf(1, kind);
        // The time has one digit before the point and five after it, as in "LOAD TIME: 0.73125",
        // 18 characters in all. A load of ten seconds or more would be a character longer, but
        // only five seconds have been run.
        EXPECT_EQ(LabelOf(1, kind).size(), std::string("LOAD TIME: 0.00000").size()) << LabelOf(1, kind);
        EXPECT_TRUE(ButtonOf(1, kind).Interactable());
        EXPECT_EQ(ButtonOf(1, kind).TargetGraphic()->GetColor(), engine::Color::Blue);
        // Taken after the load, so the check below proves that the second tap made exactly one
        // show call.
        const size_t shows = CallCount(show);
        // Eight seconds let the full-screen ad run its course; the colour then goes from blue for
        // loaded to green for shown.
        Tap(1, kind, 8.0);
        EXPECT_EQ(CallCount(show), shows + 1);
        EXPECT_EQ(ButtonOf(1, kind).TargetGraphic()->GetColor(), engine::Color::Green);
        // The shown ad is used up, so the third tap must load again and not show. The run after it
        // lets that load end before the next kind starts.
        Tap(1, kind);
        EXPECT_EQ(LabelOf(1, kind), "Loading");
        engine.RunFor(5.0);
    }
}

} // namespace

namespace {

TEST_F(AdsTestPageTest, ABannerTesterShowsItsBannerAndMeasuresItsLoad) {
    Tap(0, "Banner");
    EXPECT_EQ(LabelOf(0, "Banner"), "Loading");
    // The tester is noted as the last banner by the tap itself, before any frame has run.
    EXPECT_EQ(BannerTester::LastBanner(), page->bTesters.at("Quenor"));
    engine.RunFor(5.0);
    EXPECT_EQ(LabelOf(0, "Banner").rfind("LOAD TIME: ", 0), 0u) << LabelOf(0, "Banner");
    EXPECT_EQ(ButtonOf(0, "Banner").TargetGraphic()->GetColor(), engine::Color::Green);
    EXPECT_TRUE(page->bTesters.at("Quenor")->IsShowing);
    // Only five seconds pass between the tap and this check, so a measured load has to be shorter
    // than that.
    EXPECT_LT(page->bTesters.at("Quenor")->View().loadTime, 5.0f);
}

TEST_F(AdsTestPageTest, AFailedLoadFreesTheButtonAndLogsTheSdksError) {
    std::vector<std::string> lines;
    // The lines are declared before the subscription and so destroyed after it, which keeps the
    // callback's reference valid for as long as the subscription lives.
    engine::Subscription heard = ZuvoLog::OnLog().Subscribe(
        [&](const std::string&, const std::string& message) { lines.push_back(message); });
    // Queued before the tap, so that the load started by it gets this answer.
    engine::Sdk::SimulatedAds()
        .LoadAnswers(engine::AdFormat::Interstitial)
        .Push(engine::SimulatedAnswer::Fail("no fill"));
    Tap(1, "Interstitial", 5.0);
    // The label goes back to the name of the kind and the button is free, so the tester can try
    // again.
    EXPECT_EQ(LabelOf(1, "Interstitial"), "Interstitial");
    EXPECT_TRUE(ButtonOf(1, "Interstitial").Interactable());
    EXPECT_FALSE(page->iTesters.at("Alpha")->View().isLoadedTest);
    // Exactly one line may report the failure, with the SDK's message below the tester's own text.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("Loading interstitial video failed\nno fill") !=
                                       std::string::npos;
                            }),
              1);
}

} // namespace
