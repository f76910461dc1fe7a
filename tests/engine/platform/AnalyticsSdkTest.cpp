/*
 * Checks the default settings of AnalyticsSdk, that its accessors lead to the simulated services
 * held by the engine, and that a new engine starts those services from their initial state. The
 * first two tests use the fixture's engine. The last one owns its engine, so that it can end it
 * and start another halfway through.
 */
#include <optional>

#include "AnalyticsSdkTest.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/SimulatedAttribution.h"
#include "engine/platform/SimulatedCrashReporter.h"
#include "engine/platform/SimulatedEventAnalytics.h"
#include "engine/platform/SimulatedNativeBridge.h"

using namespace engine;

namespace {

TEST_F(AnalyticsSdkTest, KeysAreShippedAsPlaceholders) {
    auto& settings = AnalyticsSdk::Settings();
    EXPECT_EQ(settings.progressionGameKey, "placeholder");
    EXPECT_EQ(settings.progressionSecretKey, "placeholder");
    EXPECT_EQ(settings.attributionDevKey, "placeholder");
}

TEST_F(AnalyticsSdkTest, AccessorsReachTheSimulations) {
    // Comparing addresses shows that the interface and the simulation are one object, not two that
    // happen to agree.
    EXPECT_EQ(&AnalyticsSdk::Events(), static_cast<IEventAnalytics*>(&AnalyticsSdk::SimulatedEvents()));
    EXPECT_EQ(&AnalyticsSdk::NativeBridge(),
              static_cast<INativeBridge*>(&AnalyticsSdk::SimulatedNativeBridgeService()));
    EXPECT_EQ(&AnalyticsSdk::SimulatedEvents(), &engine.Get<SimulatedEventAnalytics>());
}

TEST(AnalyticsSdkEngineTest, NewEngineStartsEveryServiceAfresh) {
    OutsideCalls::SetFileEnabled(false);
    engine::testing::TempFolder folder;
    // Declared after folder, so the folder still exists whenever an engine ends.
    std::optional<Engine> engine;
    engine.emplace();
    Application::SetPersistentDataPath(folder.path);
    // From here on each service is moved away from its starting state, so that anything carried
    // over to the next engine shows up in the checks below.
    AnalyticsSdk::Settings().regionCode = "FR";
    AnalyticsSdk::Events().LogEvent("NewInstall");
    AnalyticsSdk::Attribution().Start({"key"});
    AnalyticsSdk::CrashReporter().SetCollectionEnabled(false);
    // Both callbacks below set this one flag, so a late answer to either request is noticed.
    bool answered = false;
    Object owner;
    auto registration = AnalyticsSdk::NativeBridge().Register(
        "iOSAppTrackingPopup", owner,
        {{INativeBridge::AppTrackingCallback, [&](const std::string&) { answered = true; }}});
    AnalyticsSdk::NativeBridge().RequestAppTracking("iOSAppTrackingPopup");
    AnalyticsSdk::Events().RequestAppInstanceId([&](const AppInstanceIdResult&) { answered = true; });

    // No frame has run since the two requests, so the engine ends while both are still unanswered.
    engine.reset();
    engine.emplace();
    Application::SetPersistentDataPath(folder.path);

    EXPECT_EQ(AnalyticsSdk::Settings().regionCode, "US");
    EXPECT_TRUE(AnalyticsSdk::SimulatedEvents().Calls().All().empty());
    EXPECT_FALSE(AnalyticsSdk::Attribution().IsStarted());
    EXPECT_TRUE(AnalyticsSdk::CrashReporter().IsCollectionEnabled());
    EXPECT_FALSE(AnalyticsSdk::NativeBridge().HasObject("iOSAppTrackingPopup"));
    // The old engine's pending answers never reach the new one.
    engine->RunFor(2.0);
    EXPECT_FALSE(answered);
    registration.Reset(); // its registry is gone: ending it is harmless
    engine.reset();
    OutsideCalls::SetFileEnabled(true);
}

} // namespace
