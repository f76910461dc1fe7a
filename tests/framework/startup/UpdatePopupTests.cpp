/*
 * Checks UpdatePopup at two levels: its static text filling on its own, then a whole popup as a
 * container builds it. The fixture binds settings that hold an App Store id and a latest version,
 * and each popup draws its version and links from them. The target platform has to be set before
 * the popup is made, because the message it fills in on its first frame already names that
 * platform's store.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SimulatedInAppBrowser.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Text.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/UpdatePopup.h"

using engine::Application;
using engine::RuntimePlatform;
using framework::UpdatePopup;
using framework::ZuvoFrameworkSettings;

namespace {

TEST(UpdatePopupFormatTest, PlacesAreFilledByPlainReplacementSoStrayBracesStay) {
    struct Case {
        const char* format;
        const char* filled;
    };
    // Only an exact {0}, {1} or {2} counts as a place. In "{{0}}" the inner three characters match
    // and become Casework, which leaves the outer braces as "{Casework}", while "{3}", "{ 0}" and
    // a lone brace match nothing and pass through.
    const Case cases[] = {
        {"{0} has a new version {1} on {2}!", "Casework has a new version 1.5 on Google Play!"},
        {"{2}{1}{0}", "Google Play1.5Casework"},
        {"{1} and again {1}", "1.5 and again 1.5"},
        {"Update {0} {", "Update Casework {"},
        {"{3} {x} {{0}} }{0", "{3} {x} {Casework} }{0"},
        {"{ 0} {0 }", "{ 0} {0 }"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdatePopup::FillFormat(c.format, "Casework", "1.5", "Google Play"), c.filled) << c.format;
    // A value is not filled again: a version that reads "{0}" stays as it is.
    EXPECT_EQ(UpdatePopup::FillFormat("{1}-{0}", "A", "{0}", "C"), "{0}-A");
}

class UpdatePopupTest : public ::testing::Test {
protected:
    // The settings are complete before they are bound, so whatever the container later injects
    // sees both the store id and the version.
    void SetUp() override {
        settings.AppleStoreId = "1234567890";
        ASSERT_TRUE(settings.FromJson({{"latestAppVersion", "2.0.1"}}));
        engine::SignalBusInstaller::Install(*container);
        container->BindInstance(settings);
    }

    // Builds a popup through the container, so that its dependencies are injected, and returns it
    // after its first frame. The builder sets the text, the content pointer and the store names
    // before that frame, which is when the popup reads them.
    UpdatePopup& ShowPopup(const std::string& message) {
        engine::Prefab prefab = engine::Prefab::Make<UpdatePopup>(
            "UpdatePopup", [message](engine::GameObject& go) -> UpdatePopup& {
                auto& text =
                    engine::GameObjectUi::Create("Content", &go.GetTransform()).AddComponent<engine::Text>();
                text.SetText(message);
                auto& popup = go.AddComponent<UpdatePopup>();
                popup.content = &text;
                // Order matters: Android takes the second name, while the iPhone and the editor
                // take the first.
                popup.storeText = {"the App Store", "Google Play"};
                return popup;
            });
        UpdatePopup& popup = container->InstantiatePrefabForComponent<UpdatePopup>(prefab);
        engine.RunFrames(1); // the popup starts and fills itself in
        return popup;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the container before the
    // settings bound in it, and the engine goes last.
    engine::Engine engine;
    ZuvoFrameworkSettings settings;
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create();
};

TEST_F(UpdatePopupTest, StartFillsTheMessageAndBuildsBothStoreLinks) {
    struct Case {
        RuntimePlatform platform;
        const char* message;
        const char* link;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, "Casework 2.0.1 is out on Google Play. {Update}",
         "https://play.google.com/store/apps/details?id=com.zazivezov.velkaro"},
        {RuntimePlatform::IPhonePlayer, "Casework 2.0.1 is out on the App Store. {Update}",
         "https://apps.apple.com/us/app/id1234567890"},
        {RuntimePlatform::Editor, "Casework 2.0.1 is out on the App Store. {Update}",
         "https://apps.apple.com/us/app/id1234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        Application::SetPlatform(c.platform);
        UpdatePopup& popup = ShowPopup("{0} {1} is out on {2}. {Update}");
        EXPECT_EQ(popup.content->GetText(), c.message);
        EXPECT_EQ(popup.StoreUrl().iOS, "https://apps.apple.com/us/app/id1234567890");
        EXPECT_EQ(popup.StoreUrl().android,
                  "https://play.google.com/store/apps/details?id=com.zazivezov.velkaro");

        // The list of opened pages keeps growing over the three rounds, so each round compares it
        // with its own starting size: one UpdateApp call must add exactly one page.
        const size_t before = engine::Sdk::SimulatedInAppBrowserService().OpenedPages().size();
        popup.UpdateApp();
        const auto& opened = engine::Sdk::SimulatedInAppBrowserService().OpenedPages();
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.back().url, c.link);
        EXPECT_EQ(opened.back().options.pageTitle, "");
    }
}

} // namespace
