/*
 * Checks the static wrappers around the attribution, push, crash and social SDKs, and the
 * installers that bind the router into a container. Most tests queue an answer or change a setting
 * first, call the wrapper, run the engine long enough for the answer to arrive, and then read the
 * calls the simulated SDK recorded. Two kinds of settings matter here: the asset registered in
 * Resources, which the attribution wrapper reads, and the copy bound in the container, which
 * remote configuration can change. Table tests that need a clean state for each case create their
 * own engine inside the loop.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTest.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SimulatedAdvertisingIdService.h"
#include "engine/platform/SimulatedPushMessaging.h"
#include "engine/platform/SimulatedRemoteConfig.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Prefab.h"
#include "framework/analytics/AnalyticsInstaller.h"
#include "framework/analytics/AttributionWrapper.h"
#include "framework/analytics/CrashReportWrapper.h"
#include "framework/analytics/EventAnalyticsWrapper.h"
#include "framework/analytics/ProgressionAnalyticsFactory.h"
#include "framework/analytics/SocialEventsWrapper.h"
#include "framework/remoteconfig/RemoteConfigInstaller.h"
#include "framework/remoteconfig/ZuvoRemoteConfig.h"

using namespace framework;
using engine::SimulatedAnswer;
using nlohmann::json;

namespace {

// The asset as shipped in the resources, which the attribution wrapper reads.
void ShipSettings(const json& changes) {
    // Starts from the shipped values and changes only the given keys. Resources takes over the
    // object, so later changes have to go through another call.
    auto shipped = std::make_unique<ZuvoFrameworkSettings>(MakeShippedFrameworkSettings());
    // A failed ASSERT leaves only this helper. The calling test goes on, with the failure recorded
    // and nothing registered.
    ASSERT_TRUE(shipped->FromJson(changes));
    engine::Resources::Register(ZuvoFrameworkSettings::ResourceName, std::move(shipped));
}

engine::SimulatedPushMessaging& Push() {
    return engine::Sdk::SimulatedPush();
}

int PushTokensSent() {
    int sent = 0;
    for (const auto& call : engine::AnalyticsSdk::SimulatedAttributionService().Calls().Of("SetPushToken"))
        sent += !call.args.contains("dropped");
    return sent;
}

// Unlike MilestoneTest this does not start attribution, so each test decides whether and when that
// happens.
class WrapperTest : public AnalyticsTest {};

TEST_F(WrapperTest, AttributionStartsWithTheShippedTokenNotTheBoundCopy) {
    ShipSettings(json{
        {"AttributionKeys", {{"AppToken", {{"iOS", "ios-app-token"}, {"android", "android-app-token"}}}}}});
    // The bound copy gets a different token, so reading the wrong settings object would show up in
    // the token check below.
    settings.AttributionKeys.AppToken = ZuvoPlatformSpecificString("remote", "remote");
    AttributionWrapper::Init();
    EXPECT_TRUE(Attribution().IsStarted());
    EXPECT_TRUE(Attribution().AppTokenMatches("android-app-token"));
    EXPECT_EQ(Attribution().Environment(), engine::AttributionEnvironment::Production);
    EXPECT_EQ(Attribution().LogLevel(), engine::AttributionLogLevel::Suppress);
    EXPECT_TRUE(Attribution().PreinstallTracking());
    EXPECT_EQ(AttributionWrapper::GetAttributionDeviceId(),
              engine::Engine::Current().Get<engine::AnalyticsSdkSettings>().attributionDeviceId);
}

TEST_F(WrapperTest, PushTokenListenerWaitsForEventAnalyticsThenHandsTokensOver) {
    ShipSettings(json{{"isNotificationEnabled", true}});
    AttributionWrapper::Init();
    // The routine polls for event analytics and returns to the frame loop in between, so it moves
    // forward only while the engine runs frames.
    engine::Task<> task = AttributionWrapper::SetDeviceTokenAsync();
    engine.RunFor(5.0);
    Push().RefreshToken("token-before");
    engine.RunFrames(2);
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(PushTokensSent(), 0);

    // Setting the flag does not resume the routine. It sees the change in the next frame, which is
    // why the task is still open right after this line.
    EventAnalyticsWrapper::SetIsEnabled(true);
    EXPECT_FALSE(task.IsDone()) << "checked in the frame loop";
    engine.RunFrame();
    EXPECT_TRUE(task.IsDone());
    engine::LogCapture log;
    Push().RefreshToken("token-after");
    engine.RunFrames(2);
    // The count is 1 and the stored token is the later one: the token that was refreshed before
    // the listener existed is not delivered afterwards.
    EXPECT_EQ(PushTokensSent(), 1);
    EXPECT_TRUE(Attribution().PushTokenMatches("token-after"));
    EXPECT_EQ(log.Count("[SDKManager]: Token Received"), 1);
}

// One engine per case.
TEST(PushTokenTest, ListenerFollowsTheShippedNotificationSwitchOnly) {
    struct Case {
        const char* name;
        bool shipped;
        bool remote;
        int tokens;
    };
    const std::vector<Case> cases = {
        {"shipped on", true, false, 1},
        {"on only through remote configuration", false, true, 0},
        {"off", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine caseEngine;
        ShipSettings(json{{"isNotificationEnabled", c.shipped}});
        ZuvoFrameworkSettings bound = MakeShippedFrameworkSettings();
        ASSERT_TRUE(bound.FromJson(json{{"isNotificationEnabled", c.remote}}));
        AttributionWrapper::Init();
        EventAnalyticsWrapper::SetIsEnabled(true);
        engine::Task<> task = AttributionWrapper::SetDeviceTokenAsync();
        caseEngine.RunFrames(2);
        // The task finishes with notifications off as well. A finished task therefore does not
        // show that a listener exists; the token count does.
        EXPECT_TRUE(task.IsDone());
        Push().RefreshToken("token");
        caseEngine.RunFrames(2);
        EXPECT_EQ(PushTokensSent(), c.tokens);
    }
}

TEST_F(WrapperTest, WithoutEventAnalyticsThePushTokenRoutineWaitsForever) {
    ShipSettings(json{{"isNotificationEnabled", true}});
    engine::Task<> task = AttributionWrapper::SetDeviceTokenAsync();
    // The wait has no time limit: after 60 simulated seconds the task is still open, and a token
    // that arrives then is not passed on.
    engine.RunFor(60.0);
    Push().RefreshToken("token");
    engine.RunFrames(2);
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(Attribution().Calls().Count("SetPushToken"), 0);
}

// One engine per case: the advertising id becomes the user id only with consent and a platform that
// allows tracking.
TEST(CrashReportWrapperTest, AdvertisingIdBecomesTheUserIdOnlyWithConsent) {
    struct Case {
        const char* name;
        bool consent;
        bool trackingEnabled;
        std::optional<SimulatedAnswer> answer;
        int requests;
        bool named;
    };
    // Requests and result are checked separately. Without consent the id is not even asked for,
    // while limited tracking or a platform error still costs one request and only then leaves the
    // user id unset.
    const std::vector<Case> cases = {
        {"consent, tracking allowed", true, true, std::nullopt, 1, true},
        {"no consent", false, true, std::nullopt, 0, false},
        {"consent, tracking limited", true, false, std::nullopt, 1, false},
        {"consent, platform error", true, true, SimulatedAnswer::Fail("unavailable"), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine caseEngine;
        auto& platform = engine::Engine::Current().Get<engine::AnalyticsSdkSettings>();
        platform.advertisingTrackingEnabled = c.trackingEnabled;
        auto& service = engine::AnalyticsSdk::SimulatedAdvertisingId();
        // The answer has to be queued before InitKeys sends its request. Cases without one use the
        // simulated service's own behaviour.
        if (c.answer) service.Answers().Push(*c.answer);
        CrashReportWrapper::InitKeys(c.consent);
        // The id arrives asynchronously, so time has to pass before the user id can be checked.
        caseEngine.RunFor(1.0);
        EXPECT_EQ(service.Calls().Count("RequestAdvertisingIdentifierAsync"), c.requests);
        auto& crash = engine::AnalyticsSdk::SimulatedCrashReporterService();
        EXPECT_EQ(crash.UserId(), c.named ? platform.advertisingId : "");
        // The count tells a user id that was never set from one that was set to an empty string;
        // UserId alone reads the same for both.
        EXPECT_EQ(crash.Calls().Count("SetUserId"), c.named ? 1 : 0);
    }
}

TEST_F(WrapperTest, CrashKeysGoUnderTheirNames) {
    CrashReportWrapper::SetLevelKey("12");
    CrashReportWrapper::SetLevelIdKey("Lvl12");
    CrashReportWrapper::SetCustomKey("ZuvoFrameworkVersion", "2.4.16");
    CrashReportWrapper::Log("loaded");
    // The level goes under "levelNumber" and the level id under "levelId", so mixing up the two
    // setters would swap the values "12" and "Lvl12".
    EXPECT_EQ(Crash().CustomKeys(),
              (std::map<std::string, std::string>{
                  {"ZuvoFrameworkVersion", "2.4.16"}, {"levelId", "Lvl12"}, {"levelNumber", "12"}}));
    EXPECT_EQ(Crash().LogLines(), std::vector<std::string>{"loaded"});
}

TEST_F(WrapperTest, SocialSdkIsStartedOnceThenOnlyActivated) {
    SocialEventsWrapper::Init();
    // Activation has to wait until the SDK reports that its start is complete, so there is none
    // right after Init.
    EXPECT_EQ(Social().Calls().Count("ActivateApp"), 0);
    engine.RunFor(0.5);
    EXPECT_EQ(Social().Calls().Names(), (std::vector<std::string>{"Init", "InitComplete", "ActivateApp"}));
    // No frames run after this second call: with the SDK already started, activation happens
    // within the call itself.
    SocialEventsWrapper::Init();
    EXPECT_EQ(Social().Calls().Count("Init"), 1);
    EXPECT_EQ(Social().Calls().Count("ActivateApp"), 2);

    SocialEventsWrapper::LogAppEvent("purchase", 1.5f, {{"item", "badge"}});
    auto sent = Social().Calls().Of("LogAppEvent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FLOAT_EQ(sent[0].args["valueToSum"].get<float>(), 1.5f);
    EXPECT_EQ(sent[0].args["parameters"], (json{{"item", "badge"}}));
}

TEST_F(WrapperTest, SocialSdkThatFailsToStartIsReportedAndNotActivated) {
    // Queued before Init, since the start uses up the next answer. The log capture also has to be
    // open before the failure is reported.
    Social().InitAnswers().Push(SimulatedAnswer::Fail("offline"));
    engine::LogCapture log;
    SocialEventsWrapper::Init();
    engine.RunFor(0.5);
    EXPECT_EQ(log.Count("Failed to Initialize the Social SDK"), 1);
    EXPECT_EQ(Social().Calls().Count("ActivateApp"), 0);
    // After a failed start the wrapper holds events back itself, so the SDK does not even record a
    // dropped call.
    SocialEventsWrapper::LogAppEvent("dropped");
    EXPECT_EQ(Social().Calls().Count("LogAppEvent"), 0);
}

TEST_F(WrapperTest, InstallerWiresOneRouterWithItsCompanions) {
    auto container = engine::DiContainer::Create();
    // The router and its handlers are built from the bound settings, so these are bound before
    // anything is resolved.
    container->BindInstance(settings);
    AnalyticsInstaller::Install(*container);
    auto& router = container->Resolve<ZuvoAnalytics>();
    // Equal addresses mean one shared instance. With two of them, the counter raised through the
    // router would not show in the handler resolved below.
    EXPECT_EQ(&router, &container->Resolve<ZuvoAnalytics>());
    EXPECT_EQ(&container->Resolve<ConversionValueHandler>(), &container->Resolve<ConversionValueHandler>());

    // Starts attribution, so the two tokens checked below are sent and not dropped.
    router.InitMMP();
    // Level 5 is a milestone in the shipped list, so this one call has to travel from the router
    // to the handler and back.
    router.OnGameStarted(5, "Lvl5", "");
    EXPECT_EQ(EventCount("ReachLevel"), 1) << "the reach-level handler reaches back to the router";
    router.OnBannerRefresh(false);
    EXPECT_EQ(container->Resolve<ConversionValueHandler>().BannerCount(), 1);
    EXPECT_EQ(AttributionTokens(), (std::vector<std::string>{"zuvoevent_level5", "banner_watch"}));

    auto& factory = container->Resolve<ProgressionAnalyticsFactory>();
    // The prefab's builder adds the component to a new object each time, and the factory returns
    // that component.
    engine::Prefab prefab = engine::Prefab::Make<ProgressionAnalyticsComponent>(
        "ProgressionAnalytics", [](engine::GameObject& go) -> ProgressionAnalyticsComponent& {
            return go.AddComponent<ProgressionAnalyticsComponent>();
        });
    ProgressionAnalyticsComponent& made = factory.Create(prefab);
    EXPECT_TRUE(Progression().IsActive());
    // The component works on the shared progression SDK and not on an instance of its own, so keys
    // registered elsewhere apply to it too.
    EXPECT_EQ(&made.Sdk(), &engine::AnalyticsSdk::Progression());
}

TEST_F(WrapperTest, RemoteConfigurationReportsThroughTheBoundRouter) {
    auto container = engine::DiContainer::Create();
    container->BindInstance(settings);
    AnalyticsInstaller::Install(*container);
    RemoteConfigInstaller::Install(*container);
    auto& remote = container->Resolve<ZuvoRemoteConfig>();
    container->Resolve<ZuvoAnalytics>().InitMMP();
    std::vector<std::string> routed;
    // Listens for log lines under the router's tag. An event sent straight through the event
    // wrapper would still be counted, but would leave no such line.
    auto listen = ZuvoLog::OnLog().Subscribe([&](const std::string& tag, const std::string& message) {
        if (tag == ZuvoAnalytics::Tag) routed.push_back(message);
    });
    auto& service = engine::Sdk::SimulatedRemoteConfigService();
    service.DependencyAnswers().Push(SimulatedAnswer::Succeed(0.1));
    // The fetch never answers, so everything checked below has to happen once the dependencies are
    // ready and before any remote values arrive.
    service.FetchAnswers().Push(SimulatedAnswer::Never());
    remote.Init(true, {}, {});
    // Longer than the 0.1 seconds the dependency answer takes, so event analytics is enabled by
    // the time of the checks.
    engine.RunFor(0.5);

    EXPECT_EQ(routed, std::vector<std::string>{"Tracking Regular Event : custom_first_open"});
    EXPECT_EQ(EventCount("custom_first_open"), 1);
    EXPECT_TRUE(EventAnalyticsWrapper::IsEnabled());
    EXPECT_EQ(Events().UserProperties().at("attribution_device_id"),
              AttributionWrapper::GetAttributionDeviceId());
}

} // namespace
