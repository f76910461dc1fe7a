#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/consent/PopupGDPR.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"
#include "framework/testscene/FrameworkDebugOptions.h"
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
        std::vector<T*> shown;
        for (T* popup : engine::FindObjectsOfType<T>())
            if (typeid(*popup) == typeid(T)) shown.push_back(popup);
        return shown;
    }
    template <class T>
    static T& One() {
        auto shown = Shown<T>();
        if (shown.size() != 1) throw std::runtime_error(std::string("not one shown: ") + typeid(T).name());
        return *shown.front();
    }
    // Taps the popup's button, then lets the frames of `seconds` pass.
    void Press(engine::Behaviour& popup, const std::string& button, double seconds = 1.0) {
        engine::Transform* found = popup.GetGameObject().GetTransform().Find(button);
        ASSERT_NE(found, nullptr) << button;
        found->GetGameObject().GetComponent<engine::Button>()->Press();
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
    ZuvoFrameworkSettings::FindRemoteField("IsNotificationEnabled")->set(*settings, true);
    Press(One<PopupTests>(), "ShowNotificationPopup");
    PopupNotification& page = One<PopupNotification>();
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
    EXPECT_EQ(page.response->GetText(), "first line\nsecond line\n");
}

TEST_F(ZuvoTestSceneTest, TheRemotePageListsTheRemoteValuesAfterEachFetch) {
    Press(One<PopupTests>(), "ShowRemotePopup");
    PopupRemote& page = One<PopupRemote>();
    engine.RunFor(5.0); // the first step completes, on its answer or its time-out
    const std::string listed = page.remoteDataText->GetText();
    EXPECT_EQ(listed.rfind(RemoteConfigTester::Heading, 0), 0u) << listed;
    EXPECT_NE(listed.find("\nisAdsEnabled: True\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("\nlatestAppVersion: 0.0.0\n"), std::string::npos) << listed;

    for (int fetch = 0; fetch < 2; ++fetch) {
        SCOPED_TRACE(fetch);
        Press(page, "Fetch", 0);
        EXPECT_EQ(page.remoteDataText->GetText().rfind(PopupRemote::FetchingText, 0), 0u);
        engine.RunFor(5.0);
        EXPECT_EQ(page.remoteDataText->GetText(), listed);
    }
    page.remoteDataText->SetText("");
    Press(page, "Show");
    EXPECT_EQ(page.remoteDataText->GetText(), listed);
}

} // namespace
