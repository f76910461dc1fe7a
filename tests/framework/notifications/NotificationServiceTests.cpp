/*
 * Runs the notification service against simulated engine parts and checks what it plans from four
 * traces: its log lines, the text list, the random generator's state and the simulated scheduler.
 * The fixture pins the clock to Now, sets the log level and gathers the service's messages in
 * lines, from which the tests read back dates and picked indices. The service draws from the
 * shared engine generator, so seeding that twice with one value lets a test predict the picks.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/SimulatedNotificationScheduler.h"
#include "engine/runtime/Engine.h"
#include "framework/notifications/NotificationInstaller.h"
#include "framework/notifications/NotificationService.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

using framework::Emojis;
using framework::NotificationService;
using framework::NotificationText;
using framework::ZuvoLog;
using framework::ZuvoLogLevel;

namespace {

// Late December on purpose or not, the five-day step from here crosses both a month and a year
// end: 12/27/2026 becomes 1/1/2027.
const engine::DateTime Now(2026, 12, 27, 11, 24, 54);

class NotificationServiceTest : public ::testing::Test {
protected:
    NotificationServiceTest() {
        ZuvoLog::SetLogLevel(ZuvoLogLevel::DEBUG);
        engine::DateTime::SetClockForTests(Now);
        // Other parts of the framework may log too; the tag filter keeps lines down to this
        // service, so the tests can count entries.
        logged = ZuvoLog::OnLog().Subscribe([this](const std::string& tag, const std::string& message) {
            if (tag == NotificationService::Tag) lines.push_back(message);
        });
    }
    ~NotificationServiceTest() override {
        // Clock and log level are static state that outlives the fixture, so they are reset here
        // or later tests would run with a frozen clock.
        engine::DateTime::SetClockForTests(std::nullopt);
        ZuvoLog::SetLogLevel(ZuvoLogLevel::ERROR);
    }

    // The ASSERT leaves only this helper, not the calling test, so after a failed parse the test
    // is marked failed but still runs on.
    void Enable(bool enabled = true) { ASSERT_TRUE(settings.FromJson({{"isNotificationEnabled", enabled}})); }

    // The index each log line names, in order.
    std::vector<int> PickedIndices() const {
        std::vector<int> indices;
        // Reads the text after the last space, so a line ending in "setting 3" gives 3. A
        // collected line that doesn't end in a number makes std::stoi throw.
        for (const std::string& line : lines)
            indices.push_back(std::stoi(line.substr(line.rfind(' ') + 1)));
        return indices;
    }

    // Has to match the service's message word for word, since the tests compare whole lines.
    static std::string Line(const char* date, int index) {
        return std::string("Scheduled a notification at ") + date + " date using the notification setting " +
               std::to_string(index);
    }

    engine::Engine engine;
    // Declared before the service, which is built over it. Tests change these settings after
    // construction and expect the next call to follow, so the service must read this object and
    // not an early copy.
    framework::ZuvoFrameworkSettings settings = framework::MakeShippedFrameworkSettings();
    NotificationService service{settings};
    engine::Subscription logged;
    std::vector<std::string> lines;
};

// The same seed gives the same picks: a draw from the shrinking list each time, with fire dates 1, 3
// and 5 days ahead of the pause.
TEST_F(NotificationServiceTest, APausePlansThreeDifferentTextsTwoDaysApart) {
    Enable();
    const std::vector<NotificationText> shipped = settings.NotificationTexts;
    // The draw ranges below are written for five texts, so another shipped count has to stop the
    // test here.
    ASSERT_EQ(shipped.size(), 5u);

    struct Case {
        int seed;
    };
    for (const Case& c : {Case{1}, Case{42}, Case{20261227}}) {
        SCOPED_TRACE(c.seed);
        // The subscription keeps appending, so without this the second seed would find six lines
        // instead of three.
        lines.clear();
        engine::Random::InitState(c.seed);
        // The picks the service must make, drawn the same way from the same generator.
        std::vector<int> expected;
        // Draws from ranges of 5, 4 and 3 places, because each pick takes one text out of the
        // list.
        for (int remaining = 5; remaining > 2; --remaining)
            expected.push_back(engine::Random::Range(0, remaining));
        // The prediction used up three draws; seeding again rewinds the generator so that the
        // service meets the same ones.
        engine::Random::InitState(c.seed);
        service.HandlePause(true);

        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(PickedIndices(), expected);
        EXPECT_EQ(lines[0], Line("12/28/2026 11:24:54 AM", expected[0]));
        EXPECT_EQ(lines[1], Line("12/30/2026 11:24:54 AM", expected[1]));
        EXPECT_EQ(lines[2], Line("1/1/2027 11:24:54 AM", expected[2]));
        // Three different texts, each index naming a place in the list left after the earlier picks.
        std::vector<NotificationText> left = shipped;
        std::vector<std::string> titles;
        for (int index : expected) {
            titles.push_back(left[static_cast<size_t>(index)].Title);
            // Erasing shifts later texts down one place: picks 1 and 1 name the shipped texts 1
            // and 2, so equal indices still mean different texts.
            left.erase(left.begin() + index);
        }
        EXPECT_NE(titles[0], titles[1]);
        EXPECT_NE(titles[1], titles[2]);
        EXPECT_NE(titles[0], titles[2]);
        EXPECT_EQ(settings.NotificationTexts, shipped) << "the settings keep every text";
    }
}

TEST_F(NotificationServiceTest, NothingIsPickedOffOrOnResumeOrFromAnEmptyList) {
    struct Case {
        const char* name;
        bool enabled;
        bool pause;
        std::vector<NotificationText> texts;
    };
    // Copied before the loop, which overwrites the list in the settings.
    const std::vector<NotificationText> shipped = settings.NotificationTexts;
    for (const Case& c : {Case{"switched off", false, true, shipped}, Case{"resume", true, false, shipped},
                          Case{"no texts", true, true, {}}}) {
        SCOPED_TRACE(c.name);
        lines.clear();
        Enable(c.enabled);
        settings.NotificationTexts = c.texts;
        // Comparing the whole generator state also catches a draw whose result is thrown away,
        // which the log would not show.
        const engine::Random::State before = engine::Random::GetState();
        service.HandlePause(c.pause);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(engine::Random::GetState(), before) << "no draw";
    }
}

TEST_F(NotificationServiceTest, FewerTextsThanRemindersAreUsedUp) {
    Enable();
    settings.NotificationTexts = {{"Only", "one left", Emojis::TimeEmoji},
                                  {"Second", "and last", Emojis::CoolGuyEmoji}};
    // Any seed would do: the first pick may be 0 or 1, but the second has one place left.
    engine::Random::InitState(7);
    service.HandlePause(true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(PickedIndices().back(), 0) << "one text left: its index is 0";
    // Every pause starts from the full list again.
    service.HandlePause(true);
    // The lines are not cleared between the pauses, so two more make four.
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(NotificationServiceTest, RemovalTakesOnlyTheFirstEqualText) {
    Enable();
    const NotificationText same{"Come back", "A case waits", Emojis::ConfettiEmoji};
    const NotificationText other{"Come back", "A case waits", Emojis::TimeEmoji}; // differs by emoji only
    struct Case {
        int pick;
        std::vector<NotificationText> left;
    };
    // Pick 2 tells removal by value from removal by position: by position it would leave {same,
    // other}, by value the equal text at 0 goes and {other, same} remains.
    for (const Case& c : {Case{0, {other, same}}, Case{1, {same, same}}, Case{2, {other, same}}}) {
        SCOPED_TRACE(c.pick);
        // A seed whose first draw picks that place.
        int seed = 0;
        // The comma operator seeds and then draws on every pass. The pick must lie in 0 to 2, or
        // the search would not end.
        while (engine::Random::InitState(seed), engine::Random::Range(0, 3) != c.pick)
            ++seed;
        // The search has already consumed the matching draw, so the seed is set once more for the
        // service.
        engine::Random::InitState(seed);
        std::vector<NotificationText> texts = {same, other, same};
        service.ScheduleRandomNotification(texts, Now);
        EXPECT_EQ(texts, c.left) << "picking the last one takes out the first equal one";
    }
}

TEST_F(NotificationServiceTest, SchedulingGoesToTheSystemOnlyOnIos) {
    auto& scheduler = engine::AnalyticsSdk::SimulatedNotifications();
    service.ScheduleNotification("Title", "Text", Now.AddSeconds(60));
    EXPECT_TRUE(scheduler.Scheduled().empty()) << "Android plans nothing";
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    service.ScheduleNotification("Title", "Text", Now.AddSeconds(60));
    // This overload takes a description and Unix seconds; the check below expects them to come
    // back as the same date.
    service.ScheduleNotification("Seconds form", engine::DateTime(2027, 1, 1).ToUnixSeconds());
    ASSERT_EQ(scheduler.Scheduled().size(), 2u);
    EXPECT_EQ(scheduler.Scheduled()[0].fireDate, Now.AddSeconds(60));
    EXPECT_EQ(scheduler.Scheduled()[1].description, "Seconds form");
    EXPECT_EQ(scheduler.Scheduled()[1].fireDate, engine::DateTime(2027, 1, 1));
    service.ClearAllNotifications();
    EXPECT_TRUE(scheduler.Scheduled().empty());
}

TEST_F(NotificationServiceTest, InstallerBindsOneServiceOverTheBoundSettings) {
    Enable();
    auto container = engine::DiContainer::Create();
    container->BindInstance(settings);
    container->Install<framework::NotificationInstaller>();
    NotificationService& bound = container->Resolve<NotificationService>();
    EXPECT_EQ(&container->Resolve<NotificationService>(), &bound);
    bound.HandlePause(true);
    // The log stream is static, so the fixture's subscription also hears the container's own
    // service.
    EXPECT_EQ(lines.size(), 3u);
}

} // namespace
