/*
 * Builds a UI scene entirely in code. Small helpers make labels, buttons and the common frame of a
 * popup; the template functions use them to describe the menu and its pages as prefabs, each with
 * a set-up function that fills in the page's own fields and buttons. Build then creates the
 * canvas, hands its transform and the templates to the popup installer, and gives the scene
 * context that installer and the one for the test services.
 */
#include "framework/testscene/ZuvoTestScene.h"

#include <functional>
#include <string>

#include "engine/di/SceneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popups/ZuvoPopupHandlerInstaller.h"
#include "framework/startup/ZuvoMainScene.h"
#include "framework/testscene/PopupAdsTest.h"
#include "framework/testscene/PopupAnalytics.h"
#include "framework/testscene/PopupAppTrackingTest.h"
#include "framework/testscene/PopupGDPRTest.h"
#include "framework/testscene/PopupMisc.h"
#include "framework/testscene/PopupNotification.h"
#include "framework/testscene/PopupRemote.h"
#include "framework/testscene/PopupTests.h"
#include "framework/testscene/ZuvoTestSceneInstaller.h"

namespace framework {

namespace {

engine::GameObject& UiObject(const std::string& name, engine::Transform& parent) {
    return engine::GameObjectUi::Create(name, &parent);
}

// Returns the label so that a page's set-up can keep its address, as PopupNotification does in
// notificationText. Without a text argument the label starts empty.
engine::Text& AddLabel(const std::string& name, engine::Transform& parent, const std::string& text = {}) {
    auto& label = UiObject(name, parent).AddComponent<engine::Text>();
    label.SetText(text);
    return label;
}

// A button whose tap calls the action on the popup it belongs to.
template <class T>
void AddButton(T& popup, const std::string& name, void (T::*action)()) {
    // The name serves twice, as object name and as caption: "Fetch" gives an object "Fetch" whose
    // child "Text" reads "Fetch". Renaming one renames the other.
    auto& go = UiObject(name, popup.GetGameObject().GetTransform());
    // The type of go depends on T through the call above, so AddComponent needs the template
    // keyword to parse.
    go.template AddComponent<engine::Image>();
    AddLabel("Text", go.GetTransform(), name);
    go.template AddComponent<engine::Button>().onClick.Add(&popup, action);
}

// Takes a lambda where the action needs an argument, such as TestAttribution with its text. The
// two overloads do not compete: a lambda is no member pointer, and a member pointer cannot be
// called without an object, so it does not convert to std::function<void()>.
template <class T>
void AddButton(T& popup, const std::string& name, std::function<void()> action) {
    auto& go = UiObject(name, popup.GetGameObject().GetTransform());
    go.template AddComponent<engine::Image>();
    AddLabel("Text", go.GetTransform(), name);
    go.template AddComponent<engine::Button>().onClick.Add(popup, std::move(action));
}

// A popup template: inactive, with a dimming background and the page's own set-up.
template <class T>
engine::Prefab PopupTemplate(const std::string& name, std::function<void(T&)> setUp) {
    // Name and set-up are captured by copy, so the lambda does not lean on this call's parameters,
    // which are gone once the prefab is returned.
    return engine::Prefab::Make<T>(name, [name, setUp](engine::GameObject& go) -> T& {
        engine::GameObjectUi::EnsureRectTransform(go);
        // Switched off before the popup component is added, so the component joins an inactive
        // object and its fields can be filled in first.
        go.SetActive(false);
        auto& background = UiObject("Background", go.GetTransform()).AddComponent<engine::Image>();
        // Black at 0.7 alpha lets 30 percent of what lies behind show through.
        background.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        auto& popup = go.AddComponent<T>();
        popup.background = &background;
        AddLabel("Title", go.GetTransform(), name);
        // Comes last, so whatever the page adds is created after the background and the title, and
        // the set-up may already use popup.background.
        setUp(popup);
        return popup;
    });
}

// The page must derive from PopupTestItem. Naming that class as the template argument converts the
// page to its base; left to deduction, T would be PopupMisc from the page but another class from
// the member pointer, and the call would not compile.
template <class T>
void AddCloseButton(T& page) {
    AddButton<PopupTestItem>(page, "Close", &PopupTestItem::Close);
}

engine::Prefab MenuTemplate() {
    // PopupTests has to be named, since T cannot be deduced from a lambda passed as a
    // std::function. The menu gets no close button, unlike the pages.
    return PopupTemplate<PopupTests>("PopupTests", [](PopupTests& menu) {
        AddButton(menu, "ShowGDPRPopup", &PopupTests::ShowGDPRPopup);
        AddButton(menu, "ShowUpdatePopup", &PopupTests::ShowUpdatePopup);
        AddButton(menu, "ClearPreferences", &PopupTests::ClearPreferences);
        AddButton(menu, "ShowRemotePopup", &PopupTests::ShowRemotePopup);
        AddButton(menu, "ShowMiscPopup", &PopupTests::ShowMiscPopup);
        AddButton(menu, "ShowNotificationPopup", &PopupTests::ShowNotificationPopup);
        AddButton(menu, "ShowAnalyticsPopup", &PopupTests::ShowAnalyticsPopup);
        AddButton(menu, "ShowAdsPopup", &PopupTests::ShowAdsPopup);
        AddButton(menu, "ShowAppTracking", &PopupTests::ShowAppTracking);
        AddButton(menu, "ShowGDPRTestPopup", &PopupTests::ShowGDPRTestPopup);
        AddButton(menu, "ShowRating", &PopupTests::ShowRating);
    });
}

// One network row of the ads page: its name and a button per ad kind.
engine::Prefab AdNetworkRowTemplate() {
    // The row has no component class of its own, so its transform stands for it as the prefab's
    // type.
    return engine::Prefab::Make<engine::Transform>(
        "AdNetwork", [](engine::GameObject& go) -> engine::Transform& {
            engine::GameObjectUi::EnsureRectTransform(go);
            // The template is built without knowing a network, so this label starts with no text.
            AddLabel("Label", go.GetTransform());
            auto& buttons = UiObject("Buttons", go.GetTransform());
            // Each kind is both the button's object name and its caption. No click action is
            // added, as the template cannot tell which ad unit a tap would be for.
            for (const char* kind : {"Banner", "Interstitial", "Rewarded"}) {
                auto& button = UiObject(kind, buttons.GetTransform());
                auto& image = button.AddComponent<engine::Image>();
                AddLabel("Text", button.GetTransform(), kind);
                button.AddComponent<engine::Button>().SetTargetGraphic(&image);
            }
            return go.GetTransform();
        });
}

// The shipped test units, and a network that only has full-screen units.
std::vector<TestAdUnits> TestNetworks() {
    // Only the two full-screen fields are set below; the others keep their defaults.
    AdUnitDetails fullScreenOnly;
    fullScreenOnly.InterstitialAdUnit =
        ZuvoPlatformSpecificString("ios-alpha-interstitial", "android-alpha-interstitial");
    fullScreenOnly.RewardedVideoAdUnit =
        ZuvoPlatformSpecificString("ios-alpha-rewarded", "android-alpha-rewarded");
    // The first row takes its units from shipped settings made afresh here, not from the settings
    // bound in the container, so changes to those do not reach this list.
    return {TestAdUnits("Quenor", MakeShippedFrameworkSettings().TestAdUnitDetails),
            TestAdUnits("Alpha", fullScreenOnly)};
}

// Each set-up first fills the popup's fields, if it has some to fill, then adds the action
// buttons, and Close at the end. A new page needs an entry here to get into the scene's popup
// templates.
std::vector<engine::Prefab> PageTemplates() {
    return {
        PopupTemplate<PopupMisc>("PopupMisc",
                                 [](PopupMisc& page) {
                                     AddButton(page, "TestGameStart", &PopupMisc::TestGameStart);
                                     AddButton(page, "TestGameFail", &PopupMisc::TestGameFail);
                                     AddButton(page, "TestGameComplete", &PopupMisc::TestGameComplete);
                                     AddCloseButton(page);
                                 }),
        PopupTemplate<PopupNotification>("PopupNotification",
                                         [](PopupNotification& page) {
                                             page.notificationText = &AddLabel(
                                                 "NotificationText", page.GetGameObject().GetTransform());
                                             AddButton(page, "ScheduleNow", &PopupNotification::ScheduleNow);
                                             AddCloseButton(page);
                                         }),
        PopupTemplate<PopupAnalytics>(
            "PopupAnalytics",
            [](PopupAnalytics& page) {
                page.response = &AddLabel("Response", page.GetGameObject().GetTransform());
                // The two lambdas hold the page's address and must not outlive it; their buttons
                // sit on children of the page's own object.
                PopupAnalytics* self = &page;
                AddButton(page, "TestAttribution", [self] { self->TestAttribution("test_attribution"); });
                AddButton(page, "TestEventAnalytics",
                          [self] { self->TestEventAnalytics("test_event_analytics"); });
                AddButton(page, "TestZuvoAnalytics", &PopupAnalytics::TestZuvoAnalytics);
                AddCloseButton(page);
            }),
        PopupTemplate<PopupAppTrackingTest>("PopupAppTrackingTest",
                                            [](PopupAppTrackingTest& page) {
                                                page.response = &AddLabel(
                                                    "Response", page.GetGameObject().GetTransform());
                                                AddButton(page, "Test", &PopupAppTrackingTest::Test);
                                                AddCloseButton(page);
                                            }),
        PopupTemplate<PopupRemote>("PopupRemote",
                                   [](PopupRemote& page) {
                                       page.remoteDataText =
                                           &AddLabel("RemoteDataText", page.GetGameObject().GetTransform());
                                       AddButton(page, "Fetch", &PopupRemote::Fetch);
                                       AddButton(page, "Show", &PopupRemote::Show);
                                       AddCloseButton(page);
                                   }),
        PopupTemplate<PopupAdsTest>(
            "PopupAdsTest",
            [](PopupAdsTest& page) {
                page.adNetworkTemplate = AdNetworkRowTemplate();
                page.adNetworkList =
                    &UiObject("AdNetworkList", page.GetGameObject().GetTransform()).GetTransform();
                page.testAdUnits = TestNetworks();
                AddCloseButton(page);
            }),
        PopupTemplate<PopupGDPRTest>("PopupGDPRTest", [](PopupGDPRTest& page) { AddCloseButton(page); }),
    };
}

} // namespace

void ZuvoTestScene::Register() {
    // The check makes repeated calls harmless: the path is registered once.
    if (!engine::SceneManager::IsRegistered(Path)) engine::SceneManager::Register(Path, Build);
}

void ZuvoTestScene::Build(engine::Scene&) {
    // The canvas comes first because the popup settings below need its transform.
    auto& popupCanvas = engine::GameObjectUi::Create("PopupCanvas");
    // Order 100 draws the popups over canvases with a lower sorting order.
    popupCanvas.AddComponent<engine::Canvas>().SetSortingOrder(100);

    auto& contextObject = engine::GameObject::Create("SceneContext");
    auto& context = contextObject.AddComponent<engine::SceneContext>();
    auto& testInstaller = contextObject.AddComponent<ZuvoTestSceneInstaller>();
    auto& popupInstaller = contextObject.AddComponent<ZuvoPopupHandlerInstaller>();
    popupInstaller.popupHandlerSettings.transform = &popupCanvas.GetTransform();
    auto& templates = popupInstaller.popupHandlerSettings.popupTemplates;
    // Without this template there would be no menu for TestController to show at start.
    templates.push_back(MenuTemplate());
    // The loop keeps the returned vector alive until it ends, so its prefabs can be moved out
    // instead of copied.
    for (auto& page : PageTemplates())
        templates.push_back(std::move(page));
    // The update and consent popups come from the main scene's own templates, so a change made
    // there shows here as well.
    templates.push_back(ZuvoMainScene::UpdatePopupTemplate());
    templates.push_back(ZuvoMainScene::ConsentPopupTemplate());
    // Added only after the settings are filled in. The popup installer goes first, and then the
    // one that binds TestController, whose constructor takes a ZuvoPopupHandler.
    context.AddInstaller(popupInstaller);
    context.AddInstaller(testInstaller);
}

} // namespace framework
