/*
 * Checks the tracking-consent flow, from the texts a simulated native layer sends up to the answer
 * AppTrackingService hands to its caller. In the bridge tests a message reaches a popup object by
 * name, is turned into an AppTrackingResult and is raised on a static event. The iOS flow tests
 * script the native answers first, call Initialize and then run frames so that the answers arrive.
 * Results are read from the callback, the stored preferences and the recorded native calls. Since
 * the events are static, a listener left behind would still be there for the next test.
 */
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/INativeBridge.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SimulatedNativeBridge.h"
#include "engine/platform/SimulatedSystemBrowser.h"
#include "engine/scene/GameObject.h"
#include "framework/consent/AppTrackingInstaller.h"
#include "framework/consent/AppTrackingService.h"
#include "framework/consent/NativePopupConfig.h"
#include "framework/consent/iOSAppTrackingPopup.h"
#include "framework/consent/iOSNativePopup.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

using framework::AppTrackingResult;
using framework::AppTrackingService;
using framework::iOSAppTrackingPopup;
using framework::iOSNativePopup;

namespace {

engine::SimulatedNativeBridge& Native() {
    return engine::AnalyticsSdk::SimulatedNativeBridgeService();
}

class BridgeTest : public ::testing::Test {
protected:
    // The engine member exists before this body runs and until after the destructor body. The log
    // level is shared state, so it goes back to ERROR after each test.
    BridgeTest() { framework::ZuvoLog::SetLogLevel(framework::ZuvoLogLevel::DEBUG); }
    ~BridgeTest() override { framework::ZuvoLog::SetLogLevel(framework::ZuvoLogLevel::ERROR); }

    engine::Engine engine;
};

// The native layer's texts as they reach the two bridge objects: numbers are answers, unknown
// statuses count as not determined, and anything else is logged and ignored while the object waits.
TEST_F(BridgeTest, MessagesToTheBridgeObjects) {
    struct Case {
        const char* object;
        const char* text;
        std::optional<AppTrackingResult> raised; // empty: ignored
    };
    using R = AppTrackingResult;
    // The accepted range is that of a signed 16-bit number, and whitespace around it is allowed.
    // 32767 is a number but no known status, so it counts as NotDetermined, while 32768 is
    // ignored. The two objects read numbers differently: 0 is NotDetermined for the tracking
    // object but Authorized for the native popup, where the other numbers in range mean Denied.
    const Case cases[] = {
        {iOSAppTrackingPopup::ObjectName, "0", R::NotDetermined},
        {iOSAppTrackingPopup::ObjectName, "1", R::Restricted},
        {iOSAppTrackingPopup::ObjectName, "2", R::Denied},
        {iOSAppTrackingPopup::ObjectName, "3", R::Authorized},
        {iOSAppTrackingPopup::ObjectName, " 2\n", R::Denied},
        {iOSAppTrackingPopup::ObjectName, "7", R::NotDetermined},
        {iOSAppTrackingPopup::ObjectName, "-1", R::NotDetermined},
        {iOSAppTrackingPopup::ObjectName, "32767", R::NotDetermined},
        {iOSAppTrackingPopup::ObjectName, "32768", std::nullopt},
        {iOSAppTrackingPopup::ObjectName, "-40000", std::nullopt},
        {iOSAppTrackingPopup::ObjectName, "authorized", std::nullopt},
        {iOSAppTrackingPopup::ObjectName, "", std::nullopt},
        {iOSAppTrackingPopup::ObjectName, "3.0", std::nullopt},
        {iOSAppTrackingPopup::ObjectName, "0x3", std::nullopt},
        {iOSAppTrackingPopup::ObjectName, "+-3", std::nullopt},
        {iOSNativePopup::ObjectName, "0", R::Authorized},
        {iOSNativePopup::ObjectName, "1", R::Denied},
        {iOSNativePopup::ObjectName, "5", R::Denied},
        {iOSNativePopup::ObjectName, "-1", R::Denied},
        {iOSNativePopup::ObjectName, "99999", std::nullopt},
        {iOSNativePopup::ObjectName, "first", std::nullopt},
    };
    for (const Case& c : cases) {
        const bool tracking = std::string(c.object) == iOSAppTrackingPopup::ObjectName;
        SCOPED_TRACE(std::string(c.object) + " '" + c.text + "'");
        std::vector<AppTrackingResult> results;
        auto& event =
            tracking ? iOSAppTrackingPopup::OnAppTrackingCompleted : iOSNativePopup::OnCompletedEvent;
        engine::Subscription listening = event.Subscribe([&](AppTrackingResult r) { results.push_back(r); });
        std::vector<std::string> warnings;
        engine::Subscription logged =
            framework::ZuvoLog::OnLog().Subscribe([&](const std::string& tag, const std::string& message) {
                if (tag == c.object) warnings.push_back(message);
            });
        if (tracking) {
            // The simulator is told to give no answer of its own, so the text sent below is the
            // first one the object gets.
            Native().ScriptAppTrackingNever();
            iOSAppTrackingPopup::Create();
        } else {
            Native().ScriptNativePopupNever();
            iOSNativePopup::Create("Title", "Message", "Agree", "Terms");
        }
        const char* method = tracking ? engine::INativeBridge::AppTrackingCallback
                                      : engine::INativeBridge::NativePopupCallback;
        Native().SendMessage(c.object, method, c.text);
        engine.RunFrames(2);

        if (c.raised) {
            EXPECT_EQ(results, std::vector<AppTrackingResult>{*c.raised});
            EXPECT_EQ(engine::GameObject::Find(c.object), nullptr) << "the object goes once it has answered";
        } else {
            EXPECT_TRUE(results.empty());
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("not a number from -32768 to 32767"), std::string::npos)
                << warnings[0];
            EXPECT_NE(engine::GameObject::Find(c.object), nullptr) << "still waiting for a real answer";
            // A real answer after the junk still comes through, once.
            Native().SendMessage(c.object, method, "1");
            // The answer 1 ends the wait, so the 2 that follows at once must not raise a second
            // result.
            Native().SendMessage(c.object, method, "2");
            engine.RunFrames(2);
            EXPECT_EQ(results.size(), 1u);
            EXPECT_EQ(engine::GameObject::Find(c.object), nullptr);
        }
        // In both branches the object is gone by now, so the next Create doesn't meet an older
        // object with the same name.
        engine.RunFrames(1);
    }
}

TEST_F(BridgeTest, ObjectsAskTheNativeLayerWithTheirTexts) {
    iOSNativePopup& popup = iOSNativePopup::Create("T", "M", "Yes", "Read");
    EXPECT_EQ(popup.GetGameObject().Name(), "iOSNativePopup");
    EXPECT_EQ(popup.granted, "Yes");
    auto shown = Native().Calls().Of("ShowNativePopup");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args["object"], "iOSNativePopup");
    EXPECT_EQ(shown[0].args["title"], "T");
    EXPECT_EQ(shown[0].args["message"], "M");
    EXPECT_EQ(shown[0].args["granted"], "Yes");
    EXPECT_EQ(shown[0].args["denied"], "Read");
    iOSAppTrackingPopup::Create();
    EXPECT_EQ(Native().Calls().Of("RequestAppTracking").size(), 1u);
    EXPECT_TRUE(Native().HasObject("iOSAppTrackingPopup"));
}

// The completion events are static and may be listened to from any thread: listeners added and
// removed at the same time from several threads all come and go.
TEST(BridgeEventsTest, ListenersComeAndGoFromSeveralThreads) {
    std::atomic<int> calls{0};
    // Each round adds a listener and drops it again when listening goes out of scope at the
    // closing brace, 300 times per thread.
    auto churn = [&calls](engine::ConcurrentEvent<AppTrackingResult>& event) {
        for (int i = 0; i < 300; ++i) {
            engine::Subscription listening = event.Subscribe([&calls](AppTrackingResult) { ++calls; });
        }
    };
    std::vector<std::thread> threads;
    // Two threads per round make eight in all, four on each event. std::ref is needed because
    // std::thread copies its arguments, and the threads must share the one static event.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(churn, std::ref(iOSAppTrackingPopup::OnAppTrackingCompleted));
        threads.emplace_back(churn, std::ref(iOSNativePopup::OnCompletedEvent));
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(iOSAppTrackingPopup::OnAppTrackingCompleted.Count(), 0);
    EXPECT_EQ(iOSNativePopup::OnCompletedEvent.Count(), 0);
    // With no listener left, raising the event must leave calls at 0. The listener kept afterwards
    // shows that the event still works after the churn.
    iOSNativePopup::OnCompletedEvent.Invoke(AppTrackingResult::Denied);
    EXPECT_EQ(calls.load(), 0);
    engine::Subscription kept =
        iOSNativePopup::OnCompletedEvent.Subscribe([&calls](AppTrackingResult) { ++calls; });
    iOSNativePopup::OnCompletedEvent.Invoke(AppTrackingResult::Denied);
    EXPECT_EQ(calls.load(), 1);
}

TEST(NativePopupConfigTest, TextsNameTheProduct) {
    engine::Engine engine;
    const framework::NativePopupConfig standard;
    EXPECT_EQ(standard.MockPopup.title,
              "To play \"Casework\" you must agree to the Terms and Use from the developer of this app.");
    EXPECT_EQ(standard.MockPopup.message, "I agree to the Terms & Use");
    EXPECT_EQ(standard.MockPopup.grantedText, "Agree");
    EXPECT_EQ(standard.MockPopup.deniedText, "Terms & Use");
    const framework::NativePopupConfig given("OK", "Terms");
    EXPECT_EQ(given.MockPopup.title, standard.MockPopup.title);
    EXPECT_EQ(given.MockPopup.grantedText, "OK");
    EXPECT_EQ(given.MockPopup.deniedText, "Terms");
}

class AppTrackingServiceTest : public ::testing::Test {
protected:
    // The members below are already constructed when this body runs. Tests call FromJson after
    // this Construct and expect the service to use the new values. Members are destroyed in
    // reverse order, so the service goes before the settings and the engine.
    AppTrackingServiceTest() { service.Construct(settings); }

    void Initialize() {
        // The answers go into a list and not into a single value, so that a missing or repeated
        // callback can be seen.
        service.Initialize([this](AppTrackingResult r) { answers.push_back(r); });
    }
    // Each entry is made of the two button labels, granted/denied, for example Accept/Read terms.
    // There is one entry per dialog shown, so the length tells how often the terms were asked.
    static std::vector<std::string> ShownDialogTitles() {
        std::vector<std::string> titles;
        for (const auto& call : Native().Calls().Of("ShowNativePopup"))
            titles.push_back(call.args["granted"].get<std::string>() + "/" +
                             call.args["denied"].get<std::string>());
        return titles;
    }
    static size_t Prompts() { return Native().Calls().Of("RequestAppTracking").size(); }

    engine::Engine engine;
    framework::ZuvoFrameworkSettings settings = framework::MakeShippedFrameworkSettings();
    AppTrackingService service;
    std::vector<AppTrackingResult> answers;
};

TEST_F(AppTrackingServiceTest, AndroidAnswersNotDeterminedInsideTheCall) {
    for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::Editor}) {
        engine::Application::SetPlatform(platform);
        answers.clear();
        Initialize();
        EXPECT_EQ(answers, std::vector<AppTrackingResult>{AppTrackingResult::NotDetermined});
    }
    // A null callback must be accepted. After two more seconds answers still holds the one entry
    // from the Editor round, so no late second answer comes.
    service.Initialize(nullptr);
    engine.RunFor(2.0);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Native().Calls().Of("RegisterObject").size(), 0u) << "no bridge object on Android";
    // NotDetermined is also what is read when nothing is stored, so the key itself is checked to
    // show that this answer isn't saved.
    EXPECT_EQ(AppTrackingService::TrackingResult(), AppTrackingResult::NotDetermined);
    EXPECT_FALSE(engine::Preferences::HasKey(AppTrackingService::TrackingResultKey));
}

TEST_F(AppTrackingServiceTest, StoredResultIsReadAndUnknownNumbersCountAsNotDetermined) {
    struct Case {
        int stored;
        AppTrackingResult read;
    };
    for (const Case& c :
         {Case{0, AppTrackingResult::NotDetermined}, Case{1, AppTrackingResult::Restricted},
          Case{2, AppTrackingResult::Denied}, Case{3, AppTrackingResult::Authorized},
          Case{7, AppTrackingResult::NotDetermined}, Case{-2, AppTrackingResult::NotDetermined}}) {
        engine::Preferences::SetInt(AppTrackingService::TrackingResultKey, c.stored);
        EXPECT_EQ(AppTrackingService::TrackingResult(), c.read) << c.stored;
    }
}

// The settings start the flow with the terms dialog: "Agree" leads to the system prompt, whose answer
// is stored and handed on.
TEST_F(AppTrackingServiceTest, IosTermsDialogThenSystemPrompt) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    // Turns off the direct start with the system prompt, which the shipped settings turn on, and
    // sets the labels the dialog must show.
    ASSERT_TRUE(settings.FromJson({{"isAppTrackingStartsNativeNew", false},
                                   {"appTrackingOkButton", "Accept"},
                                   {"appTrackingTermsButton", "Read terms"}}));
    // The 0 from the dialog is Authorized and leads to the prompt. The 2 from the prompt is Denied
    // and becomes the final answer.
    Native().ScriptNativePopupAnswer("0");
    Native().ScriptAppTrackingAnswer("2");
    engine::LogCapture log;
    Initialize();
    EXPECT_TRUE(answers.empty()) << "the native layer answers on later frames";
    EXPECT_EQ(ShownDialogTitles(), std::vector<std::string>{"Accept/Read terms"});
    EXPECT_EQ(Prompts(), 0u);
    // 0.6 seconds are enough for one native answer but not for two, so the state between dialog
    // and prompt can be checked.
    engine.RunFor(0.6);
    EXPECT_EQ(Prompts(), 1u) << "agreed: the system prompt";
    EXPECT_TRUE(log.Contains("Popup Result : Authorized"));
    EXPECT_TRUE(answers.empty());
    engine.RunFor(0.6);
    EXPECT_EQ(answers, std::vector<AppTrackingResult>{AppTrackingResult::Denied});
    EXPECT_EQ(AppTrackingService::TrackingResult(), AppTrackingResult::Denied);
    EXPECT_EQ(engine::Preferences::GetInt(AppTrackingService::DidShownAppTrackingKey), 1);
    EXPECT_EQ(engine::GameObject::Find(iOSNativePopup::ObjectName), nullptr);
    EXPECT_EQ(engine::GameObject::Find(iOSAppTrackingPopup::ObjectName), nullptr);

    // The next start: the system asks only once, so the stored answer comes at once.
    AppTrackingService next;
    // This service object is new, so its answer can only come from the stored preferences. The
    // list grows to 2 without a frame being run, and the prompt count stays at 1.
    next.Construct(settings);
    next.Initialize([this](AppTrackingResult r) { answers.push_back(r); });
    EXPECT_EQ(answers.back(), AppTrackingResult::Denied);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(Prompts(), 1u);
}

TEST_F(AppTrackingServiceTest, IosTermsButtonOpensThePageAndAsksAgain) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    ASSERT_TRUE(settings.FromJson({{"isAppTrackingStartsNativeNew", false}}));
    // Answers are used in order: the first dialog gets 1, which opens the terms page and shows the
    // dialog again. The second gets 0 and leads to the prompt, where 3 means Authorized.
    Native().ScriptNativePopupAnswer("1");
    Native().ScriptNativePopupAnswer("0");
    Native().ScriptAppTrackingAnswer("3");
    Initialize();
    engine.RunFor(0.6);
    EXPECT_EQ(engine::Sdk::SimulatedSystemBrowserService().OpenedUrls(),
              std::vector<std::string>{AppTrackingService::DefaultTermsOfUseUrl});
    EXPECT_EQ(ShownDialogTitles(), (std::vector<std::string>{"OK/Terms & Use", "OK/Terms & Use"}));
    EXPECT_EQ(service.CurrentPopupType(), framework::PopupType::Mock);
    EXPECT_EQ(Prompts(), 0u);
    engine.RunFor(1.2);
    EXPECT_EQ(answers, std::vector<AppTrackingResult>{AppTrackingResult::Authorized});
    EXPECT_EQ(AppTrackingService::TrackingResult(), AppTrackingResult::Authorized);
}

TEST_F(AppTrackingServiceTest, IosStartingNativeGoesStraightToThePromptAndKeepsNoUndecidedAnswer) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    ASSERT_TRUE(settings.IsAppTrackingStartsNative());
    Native().ScriptAppTrackingAnswer("0");
    Initialize();
    EXPECT_TRUE(ShownDialogTitles().empty());
    EXPECT_EQ(Prompts(), 1u);
    engine.RunFor(0.6);
    EXPECT_EQ(answers, std::vector<AppTrackingResult>{AppTrackingResult::NotDetermined});
    // An undecided answer is handed to the caller but leaves both keys unset, so it isn't taken
    // for a real decision on a later start.
    EXPECT_FALSE(engine::Preferences::HasKey(AppTrackingService::TrackingResultKey));
    EXPECT_FALSE(engine::Preferences::HasKey(AppTrackingService::DidShownAppTrackingKey));
}

TEST_F(AppTrackingServiceTest, AServiceGoneBeforeTheAnswerIsNotCalled) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    {
        // The inner scope ends the service while its prompt is still unanswered. Its listener on
        // the static event goes with it, so the count drops from 1 to 0; otherwise a later answer
        // would call into a destroyed object.
        AppTrackingService shortLived;
        shortLived.Construct(settings);
        shortLived.Initialize([this](AppTrackingResult r) { answers.push_back(r); });
        EXPECT_EQ(iOSAppTrackingPopup::OnAppTrackingCompleted.Count(), 1);
    }
    EXPECT_EQ(iOSAppTrackingPopup::OnAppTrackingCompleted.Count(), 0);
    engine.RunFor(1.0);
    EXPECT_TRUE(answers.empty());
}

TEST_F(AppTrackingServiceTest, InstallerBindsOneService) {
    auto container = engine::DiContainer::Create();
    container->BindInstance(settings);
    container->Install<framework::AppTrackingInstaller>();
    AppTrackingService& bound = container->Resolve<AppTrackingService>();
    // Two resolves give the same address, so the installer binds one shared service and not a new
    // one per request.
    EXPECT_EQ(&container->Resolve<AppTrackingService>(), &bound);
    bound.Initialize([this](AppTrackingResult r) { answers.push_back(r); });
    // The answer is there without a frame being run, because this test doesn't switch the platform
    // to IPhonePlayer.
    EXPECT_EQ(answers, std::vector<AppTrackingResult>{AppTrackingResult::NotDetermined});
}

} // namespace
