/*
 * Runs the start-up consent step through its real container bindings: a service that either calls
 * back at once or shows a popup and waits for an accepted answer. The fixture installs the popup
 * handler with two popup templates built in code. The tests then start the step with Init, find
 * the popup among the handler's active ones, flip its switches and press OK. Results are read from
 * the callback count, the service's log lines, the OK button's sprite and the stored preference. A
 * popup exists as soon as Init returns, but its texts are checked only after frames have run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/consent/AppTrackingService.h"
#include "framework/consent/CustomUIToggle.h"
#include "framework/consent/GDPRInstaller.h"
#include "framework/consent/PopupGDPR.h"
#include "framework/consent/ZuvoGDPRService.h"
#include "framework/popups/ZuvoPopupHandler.h"
#include "framework/popups/ZuvoPopupHandlerInstaller.h"
#include "framework/startup/CustomLinkHandler.h"
#include "framework/startup/ZuvoLog.h"

using framework::AppTrackingResult;
using framework::CustomUIToggle;
using framework::PopupGDPR;
using framework::ZuvoGDPRService;
using framework::ZuvoLog;
using framework::ZuvoLogLevel;

namespace {

// Another popup, to show that only a consent popup's close ends the wait.
class OtherPopup : public framework::ZuvoPopup {
protected:
    void Init() override {}
};

// GoogleTest builds a new fixture for each test, so the container, the callback count and the
// captured log lines start fresh. The log level is static and outlives the fixture, which is why
// the destructor sets it again.
class ConsentTest : public ::testing::Test {
protected:
    ConsentTest() {
        ZuvoLog::SetLogLevel(ZuvoLogLevel::DEBUG);
        // Keeps only messages with the service's tag, because tests compare the whole list of
        // lines exactly and a message from another logger would break them.
        logged = ZuvoLog::OnLog().Subscribe([this](const std::string& tag, const std::string& message) {
            if (tag == ZuvoGDPRService::TAG) lines.push_back(message);
        });
        engine.RunFrames(1);
        engine::SignalBusInstaller::Install(*container);
        auto& installer =
            engine::GameObject::Create("PopupInstaller").AddComponent<framework::ZuvoPopupHandlerInstaller>();
        installer.popupHandlerSettings.transform =
            &engine::GameObject::CreateUI("PopupCanvas").GetTransform();
        installer.popupHandlerSettings.popupTemplates = {ConsentTemplate(), OtherTemplate()};
        installer.InstallInto(*container);
        container->Install<framework::GDPRInstaller>();
    }
    ~ConsentTest() override { ZuvoLog::SetLogLevel(ZuvoLogLevel::ERROR); }

    // A switch as the editor builds it: the engine toggle, the look over it, a knob and a background.
    static CustomUIToggle& MakeSwitch(const std::string& name, engine::Transform& parent, engine::Sprite& on,
                                      engine::Sprite& off) {
        auto& go = engine::GameObject::CreateUI(name, &parent);
        // The toggle must sit on the same object as the look, since Switch finds it there with
        // GetComponent.
        go.AddComponent<engine::Toggle>();
        auto& look = go.AddComponent<CustomUIToggle>();
        look.background = &go.AddComponent<engine::Image>();
        look.midground =
            &engine::GameObject::CreateUI("Knob", &go.GetTransform()).AddComponent<engine::Image>();
        look.onSprite = &on;
        look.offSprite = &off;
        return look;
    }

    // The builder runs when a popup is shown, not when the template is registered, and reads the
    // format strings through the captured fixture. A test can therefore change headerFormat or
    // contentFormat up to the call to Show and get them in the next popup.
    engine::Prefab ConsentTemplate() {
        return engine::Prefab::Make<PopupGDPR>("PopupGDPR", [this](engine::GameObject& go) -> PopupGDPR& {
            go.EnsureRectTransform();
            // Switched off before the component is added, so the references below are filled in
            // while the object is inactive.
            go.SetActive(false);
            auto& popup = go.AddComponent<PopupGDPR>();
            engine::Transform& root = go.GetTransform();
            popup.headerText = &engine::GameObject::CreateUI("Header", &root).AddComponent<engine::Text>();
            popup.headerText->SetText(headerFormat);
            popup.contentText = &engine::GameObject::CreateUI("Content", &root).AddComponent<engine::Text>();
            popup.contentText->SetText(contentFormat);
            auto& ok = engine::GameObject::CreateUI("Ok", &root);
            // This image carries the enabled or disabled look of the button; OkSprite reads it
            // back from the button's own object.
            ok.AddComponent<engine::Image>();
            popup.okButton = &ok.AddComponent<engine::Button>();
            // Without this binding Press would not reach the popup, and no test that presses OK
            // could end the wait or show the warning.
            popup.okButton->onClick.Add(&popup, &PopupGDPR::OnOkButtonTap);
            popup.overFifteenToggle = &MakeSwitch("OverFifteen", root, knobOn, knobOff);
            popup.consentConfirmToggle = &MakeSwitch("Consent", root, knobOn, knobOff);
            popup.warningText = &engine::GameObject::CreateUI("Warning", &root);
            popup.buttonEnabledSprite = &buttonEnabled;
            popup.buttonDisabledSprite = &buttonDisabled;
            return popup;
        });
    }
    static engine::Prefab OtherTemplate() {
        return engine::Prefab::Make<OtherPopup>("Other", [](engine::GameObject& go) -> OtherPopup& {
            go.EnsureRectTransform();
            go.SetActive(false);
            return go.AddComponent<OtherPopup>();
        });
    }

    ZuvoGDPRService& Service() { return container->Resolve<ZuvoGDPRService>(); }
    framework::ZuvoPopupHandler& Handler() { return container->Resolve<framework::ZuvoPopupHandler>(); }
    // Returns the first active consent popup, or null when there is none; the cast passes over
    // other kinds of popup. Tests use null as the sign that the popup has closed.
    PopupGDPR* ShownPopup() {
        for (framework::ZuvoPopup* popup : Handler().ActivePopups())
            if (auto* consent = dynamic_cast<PopupGDPR*>(popup)) return consent;
        return nullptr;
    }
    // Goes through the engine toggle with the notifying setter, so the change reaches the popup
    // through the look's handler instead of being written into its fields.
    static void Switch(CustomUIToggle& look, bool on) {
        look.GetGameObject().GetComponent<engine::Toggle>()->SetIsOn(on);
    }
    static engine::Sprite* OkSprite(PopupGDPR& popup) {
        return popup.okButton->GetGameObject().GetComponent<engine::Image>()->GetSprite();
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // container and outlives the fixture's hold on it.
    engine::Engine engine;
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create();
    engine::Sprite knobOn{"KnobOn", {32.0f, 32.0f}};
    engine::Sprite knobOff{"KnobOff", {32.0f, 32.0f}};
    engine::Sprite buttonEnabled{"OkEnabled", {64.0f, 32.0f}};
    engine::Sprite buttonDisabled{"OkDisabled", {64.0f, 32.0f}};
    std::string headerFormat = "Welcome to {0}!";
    std::string contentFormat =
        "{0} and its partners use your data. Read the <link=\"policy\">policy</link>.";
    engine::Subscription logged;
    std::vector<std::string> lines;
    int callbacks = 0;
};

TEST_F(ConsentTest, NotAskedCallsBackAtOnceWithoutAPopup) {
    Service().Init([this] { ++callbacks; }, false);
    EXPECT_EQ(callbacks, 1) << "before Init returns";
    EXPECT_EQ(lines, std::vector<std::string>{"User is not Applicable for GDPR."});
    EXPECT_TRUE(Handler().ActivePopups().empty());
    // HasKey tells a missing answer from a stored 0, so this shows that skipping the step records
    // nothing.
    EXPECT_FALSE(engine::Preferences::HasKey(ZuvoGDPRService::SHOULD_ASK_FOR_CONSENT));
}

TEST_F(ConsentTest, AcceptedWithBothSwitchesClosesAndRecordsTheAnswer) {
    Service().Init([this] { ++callbacks; }, true);
    EXPECT_EQ(lines, std::vector<std::string>{
                         "User is applicable for GDPR. Need to get consent. Showing Consent Popup."});
    PopupGDPR* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    engine.RunFrames(2); // the popup starts and fills itself in
    EXPECT_EQ(popup->headerText->GetText(), "Welcome to Casework!");
    EXPECT_EQ(popup->contentText->GetText(),
              "Casework and its partners use your data. Read the <link=\"policy\">policy</link>.");
    // The filled text keeps its link markup, which the editor's link handler opens in the in-app browser.
    const auto links = popup->contentText->Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].id, "policy");
    EXPECT_FALSE(popup->warningText->ActiveSelf());
    EXPECT_EQ(OkSprite(*popup), &buttonDisabled);
    EXPECT_TRUE(ZuvoGDPRService::ShouldAskForConsent()) << "1 until answered";

    Switch(*popup->overFifteenToggle, true);
    Switch(*popup->consentConfirmToggle, true);
    EXPECT_EQ(OkSprite(*popup), &buttonEnabled);
    EXPECT_EQ(callbacks, 0);
    // Everything checked below happens inside the press: the callback, the stored answer and the
    // removal of the popup object. No frame is run in between.
    popup->okButton->Press();
    EXPECT_EQ(callbacks, 1);
    // The fallback of -1 keeps a missing key from passing as the stored 0.
    EXPECT_EQ(engine::Preferences::GetInt(ZuvoGDPRService::SHOULD_ASK_FOR_CONSENT, -1), 0);
    EXPECT_FALSE(ZuvoGDPRService::ShouldAskForConsent());
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("PopupGDPR(Clone)"), nullptr);
}

TEST_F(ConsentTest, OkWithOneSwitchOnlyShowsTheWarning) {
    Service().Init([this] { ++callbacks; }, true);
    PopupGDPR* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    engine.RunFrames(2);

    struct Step {
        const char* name;
        bool overFifteen;
        bool consent;
        bool warningAfterTap;
    };
    // The steps share one popup, so each starts from the switches the last one left. Going from
    // "age only" to "consent only", the age switch goes off before the consent switch goes on, so
    // both are never on together along the way.
    for (const Step& s : {Step{"age only", true, false, true}, Step{"consent only", false, true, true},
                          Step{"neither", false, false, true}}) {
        SCOPED_TRACE(s.name);
        Switch(*popup->overFifteenToggle, s.overFifteen);
        Switch(*popup->consentConfirmToggle, s.consent);
        EXPECT_EQ(OkSprite(*popup), &buttonDisabled);
        // Hidden by hand because the previous tap left it showing; each step must prove that its
        // own tap brings it back.
        popup->warningText->SetActive(false);
        popup->okButton->Press();
        EXPECT_TRUE(popup->warningText->ActiveSelf());
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(ShownPopup(), popup);
    }
    EXPECT_FALSE(engine::Preferences::HasKey(ZuvoGDPRService::SHOULD_ASK_FOR_CONSENT)) << "nothing recorded";

    // Both on hides the warning; one off again brings the disabled look back, and the warning stays.
    Switch(*popup->overFifteenToggle, true);
    Switch(*popup->consentConfirmToggle, true);
    EXPECT_FALSE(popup->warningText->ActiveSelf());
    EXPECT_EQ(OkSprite(*popup), &buttonEnabled);
    popup->warningText->SetActive(true);
    Switch(*popup->consentConfirmToggle, false);
    EXPECT_EQ(OkSprite(*popup), &buttonDisabled);
    EXPECT_TRUE(popup->warningText->ActiveSelf());
    popup->okButton->Press();
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ConsentTest, TheWaitEndsWithItsOwnConsentPopup) {
    Service().Init([this] { ++callbacks; }, true);
    PopupGDPR* first = ShownPopup();
    ASSERT_NE(first, nullptr);
    engine.RunFrames(2);

    // Another kind of popup closing does not end the wait.
    auto* other = Handler().Show<OtherPopup>();
    ASSERT_NE(other, nullptr);
    other->Close();
    EXPECT_EQ(callbacks, 0);

    // Sets the answer fields and calls the tap handler directly, leaving both switches off.
    // Acceptance therefore depends on these two fields, not on the state of the toggles.
    first->isOverFifteen = first->isConsentGiven = true;
    first->OnOkButtonTap();
    EXPECT_EQ(callbacks, 1);

    // A consent popup opened later in the run (the test tools can) does not replay the start-up step.
    engine::Preferences::SetInt(ZuvoGDPRService::SHOULD_ASK_FOR_CONSENT, 1);
    PopupGDPR* later = Handler().Show<PopupGDPR>();
    ASSERT_NE(later, nullptr);
    engine.RunFrames(2);
    later->Close();
    EXPECT_EQ(callbacks, 1);
    // Accepting stores 0, so the 1 written by hand before the second popup would be overwritten if
    // its close ran the recording step again.
    EXPECT_EQ(engine::Preferences::GetInt(ZuvoGDPRService::SHOULD_ASK_FOR_CONSENT), 1);
}

TEST_F(ConsentTest, TextsAreFilledByPlainReplacement) {
    struct Case {
        const char* format;
        const char* shown;
    };
    // Only the exact text {0} is replaced, wherever it occurs. In {{0}} the inner three characters
    // match and the outer braces stay, giving {Casework}; a formatter with brace escapes would
    // give {0}. An unknown {1} or an unclosed {0 is left as it is and raises no error.
    for (const Case& c :
         {Case{"No placeholder here", "No placeholder here"}, Case{"{0} {1} {0}", "Casework {1} Casework"},
          Case{"Braces { stay } and {{0}}", "Braces { stay } and {Casework}"}, Case{"{0", "{0"}}) {
        SCOPED_TRACE(c.format);
        headerFormat = c.format;
        contentFormat = c.format;
        PopupGDPR* popup = Handler().Show<PopupGDPR>();
        ASSERT_NE(popup, nullptr);
        engine.RunFrames(2);
        EXPECT_EQ(popup->headerText->GetText(), c.shown);
        EXPECT_EQ(popup->contentText->GetText(), c.shown);
        popup->Close();
    }
}

// A stored tracking answer decides the consent step: no popup once any answer is stored, and the ad
// SDK is not told "consent given" over a Denied or Restricted one.
TEST_F(ConsentTest, StoredTrackingAnswerDecidesTheStep) {
    struct Case {
        AppTrackingResult stored;
        bool asks;
        bool consentForAds;
    };
    // NotDetermined is the one answer that still asks, and it also counts as consent for ads:
    // there the callback comes only after the popup has been accepted. Authorized skips the popup
    // and keeps consent, while Restricted and Denied skip it and withhold consent.
    for (const Case& c :
         {Case{AppTrackingResult::NotDetermined, true, true},
          Case{AppTrackingResult::Restricted, false, false}, Case{AppTrackingResult::Denied, false, false},
          Case{AppTrackingResult::Authorized, false, true}}) {
        SCOPED_TRACE(framework::AppTrackingResultName(c.stored));
        EXPECT_EQ(ZuvoGDPRService::ShouldShowConsent(true, c.stored), c.asks);
        // A false first argument wins over any stored answer, including NotDetermined.
        EXPECT_FALSE(ZuvoGDPRService::ShouldShowConsent(false, c.stored));
        EXPECT_EQ(ZuvoGDPRService::ConsentForAds(c.stored), c.consentForAds);
    }

    // The whole step over a stored Denied answer with an ad SDK that wants consent.
    engine::Preferences::SetInt(framework::AppTrackingService::TrackingResultKey, 2);
    const AppTrackingResult stored = framework::AppTrackingService::TrackingResult();
    // Ties the raw 2 written above to Denied, so a change in the numbering stops the test here
    // instead of letting it check a different answer.
    ASSERT_EQ(stored, AppTrackingResult::Denied);
    std::vector<bool> toldAds;
    // ShouldShowConsent gives false for Denied, so Init calls back before it returns. The lambda
    // relies on that, as it holds references to locals of this test.
    Service().Init([&] { toldAds.push_back(ZuvoGDPRService::ConsentForAds(stored)); },
                   ZuvoGDPRService::ShouldShowConsent(true, stored));
    EXPECT_EQ(toldAds, std::vector<bool>{false});
    EXPECT_TRUE(Handler().ActivePopups().empty());
}

TEST_F(ConsentTest, CountryHelpers) {
    ZuvoGDPRService& service = Service();
    EXPECT_EQ(ZuvoGDPRService::GDPR_COUNTRIES.size(), 30u);
    EXPECT_EQ(ZuvoGDPRService::GDPR_COUNTRIES.front(), "AT");
    EXPECT_EQ(ZuvoGDPRService::GDPR_COUNTRIES.back(), "GB");
    // IsGdprApplicable goes by the service's own userCountry, which starts without a listed
    // country. The static GetUserCountry below reads the region from the analytics settings
    // instead, so the two are set up separately here.
    EXPECT_FALSE(service.IsGdprApplicable()) << "nothing assigns the country";
    service.userCountry = "DE";
    EXPECT_TRUE(service.IsGdprApplicable());
    service.userCountry = "US";
    EXPECT_FALSE(service.IsGdprApplicable());
    engine::AnalyticsSdk::Settings().regionCode = "FR";
    EXPECT_EQ(ZuvoGDPRService::GetUserCountry(), "FR");
    ZuvoGDPRService::SetShouldAskForConsent(true);
    EXPECT_EQ(engine::Preferences::GetInt(ZuvoGDPRService::SHOULD_ASK_FOR_CONSENT), 1);
}

} // namespace
