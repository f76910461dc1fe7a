/*
 * Checks the haptics switch, the application set-up done by AppService, and the rule that an
 * object holds one service of each class. The frame rate rule is tested by itself through a static
 * function with given numbers; the set-up test can then compare the running application against
 * that same function. Raised events and log lines are compared as whole lists, so their order and
 * number count as much as their content.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "template/foundation/AppService.h"

using namespace foundation_test;
using templ::AppService;
using templ::DataService;

TEST_F(FoundationTest, HapticsSwitchRaisesItsEventAndStopsOnlyWhenTurnedOff) {
    StartGame();
    auto& data = Service<DataService>();
    EXPECT_TRUE(engine::Haptics::HapticsActive());
    std::vector<bool> raised;
    auto sub = data.OnHapticStatusChanged.Subscribe([&](bool value) { raised.push_back(value); });

    // Started first so that the switch has something to stop. Setting true while haptics are
    // already on still raises the event, as the list at the end shows, but leaves the effect
    // running.
    engine::Haptics::PlayContinuous(1.0f, 1.0f, 10.0f);
    data.SetIsHapticEnabled(true);
    EXPECT_TRUE(engine::Haptics::IsContinuousPlaying());
    data.SetIsHapticEnabled(false);
    EXPECT_FALSE(engine::Haptics::IsContinuousPlaying());
    EXPECT_FALSE(engine::Haptics::HapticsActive());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST(AppServiceRules, FrameRateDependsOnProcessorsAndScreenWidth) {
    struct Case {
        int processors;
        int width;
        int fps;
    };
    // The lower rate needs both a single processor and a width of at most 600: one more pixel or a
    // second processor gives 60.
    for (const Case& c :
         {Case{1, 600, 30}, Case{1, 601, 60}, Case{2, 600, 60}, Case{1, 320, 30}, Case{8, 1080, 60}})
        EXPECT_EQ(AppService::FrameRateFor(c.processors, c.width), c.fps) << c.processors << " " << c.width;
}

TEST_F(FoundationTest, AppServiceSetsUpTheApplicationAndStepsQuality) {
    auto& app = engine::GameObject::Create("App").AddComponent<AppService>();
    // The expected rate comes from the running machine's own figures, so the test does not depend
    // on particular hardware.
    EXPECT_EQ(engine::Time::TargetFrameRate(), AppService::FrameRateFor(engine::Application::ProcessorCount(),
                                                                        engine::Application::ScreenWidth()));
    EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(AppService::Android());
    EXPECT_FALSE(AppService::iOS());

    // Drops the lines logged during set-up, since the comparison below is with the complete log.
    log.Clear();
    // The level goes from start to start + 1, back to start and then to start - 1, so the starting
    // level needs a neighbour on both sides.
    const int start = engine::QualitySettings::GetQualityLevel();
    app.IncreaseQualityLevel();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), start + 1);
    EXPECT_TRUE(engine::QualitySettings::LastChangeAppliedExpensive());
    app.DecreaseQualityLevel();
    app.DecreaseQualityLevel();
    const auto& names = engine::QualitySettings::Names();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Quality Level increased...",
                               "Current Quality Level: " + names[static_cast<size_t>(start + 1)],
                               "Quality Level decreased...",
                               "Current Quality Level: " + names[static_cast<size_t>(start)],
                               "Quality Level decreased...",
                               "Current Quality Level: " + names[static_cast<size_t>(start - 1)],
                           }));
}

TEST_F(FoundationTest, ServicesAllowOneOfTheirClassPerObject) {
    // Created before the components are added, so that it is already listening when the refused
    // ones log their warnings.
    engine::LogCapture warnings;
    auto& go = engine::GameObject::Create("Services");
    auto& save = go.AddComponent<templ::SaveService>();
    auto& data = go.AddComponent<DataService>();
    auto& app = go.AddComponent<AppService>();
    // A refused AddComponent() returns the component that is already there, so callers always get
    // a usable reference; comparing addresses proves that it is the first one.
    EXPECT_EQ(&go.AddComponent<templ::SaveService>(), &save);
    EXPECT_EQ(&go.AddComponent<DataService>(), &data);
    EXPECT_EQ(&go.AddComponent<AppService>(), &app);
    EXPECT_EQ(go.GetComponents<templ::SaveService>().size(), 1u);
    EXPECT_EQ(go.GetComponents<DataService>().size(), 1u);
    EXPECT_EQ(go.GetComponents<AppService>().size(), 1u);
    EXPECT_EQ(
        warnings.Texts(engine::LogLevel::Warning),
        (std::vector<std::string>{
            "'Services' already has one SaveService, the most its class allows; the second is not added",
            "'Services' already has one DataService, the most its class allows; the second is not added",
            "'Services' already has one AppService, the most its class allows; the second is not added"}));
    // The refused ones never reached the locator.
    EXPECT_EQ(templ::Zuvo::GetService<DataService>(), &data);
}
