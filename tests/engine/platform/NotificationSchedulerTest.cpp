/*
 * Tests local notifications and the permission prompt on two platforms, with the clock pinned so
 * that fire dates are exact. Android records the calls, schedules nothing and grants consent
 * without a prompt, while iOS keeps notifications and remembers the player's decision. Consent
 * comes back through a callback after the request has returned, so the engine has to run between
 * asking and checking. Each test selects its platform before making calls that depend on it.
 */
#include <optional>

#include "AnalyticsSdkTest.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/SimulatedNotificationScheduler.h"

using namespace engine;

namespace {

class NotificationSchedulerTest : public AnalyticsSdkTest {
protected:
    // Runs before the test body, so Reminder(1) gives 28 December 2026 at 11:00 whatever the real
    // date is.
    NotificationSchedulerTest() { DateTime::SetClockForTests(DateTime(2026, 12, 27, 11, 0, 0)); }

    // The fire date is worked out from the clock at the moment of the call; moving the test clock
    // afterwards leaves earlier reminders where they were.
    LocalNotification Reminder(double days) {
        return {"Come back!", "Your case is waiting", DateTime::UtcNow().AddDays(days)};
    }

    INotificationScheduler& notifications = AnalyticsSdk::Notifications();
    SimulatedNotificationScheduler& sim = AnalyticsSdk::SimulatedNotifications();
};

TEST_F(NotificationSchedulerTest, AndroidRecordsCallsButSchedulesNothing) {
    Application::SetPlatform(RuntimePlatform::Android);
    notifications.ScheduleNotification(Reminder(1));
    notifications.ClearAllNotifications();
    // An optional separates "not answered yet" from "refused": the check right after the request
    // fails if any answer, even false, has already arrived.
    std::optional<bool> granted;
    notifications.RegisterNotificationConsent([&](bool g) { granted = g; });
    EXPECT_FALSE(granted) << "answered inside the request";
    engine.RunFrame();
    EXPECT_EQ(granted, true);

    EXPECT_TRUE(sim.Scheduled().empty());
    EXPECT_EQ(sim.Calls().Names(), (std::vector<std::string>{"ScheduleNotification", "ClearAllNotifications",
                                                             "RegisterNotificationConsent"}));
    EXPECT_EQ(sim.Calls().All()[0].args["scheduled"], false);
    EXPECT_EQ(sim.Calls().All()[2].args["prompted"], false);
    EXPECT_TRUE(OutsideCalls::All().empty()) << "local notifications never leave the device";
}

TEST_F(NotificationSchedulerTest, IosKeepsScheduledNotificationsUntilClearedOrDue) {
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    notifications.ScheduleNotification(Reminder(1));
    notifications.ScheduleNotification(Reminder(3));
    notifications.ScheduleNotification(Reminder(5));
    ASSERT_EQ(sim.Scheduled().size(), 3u);
    EXPECT_EQ(sim.Calls().All()[0].args["fireDate"], "2026-12-28T11:00:00");

    DateTime::SetClockForTests(DateTime(2026, 12, 31, 11, 0, 0)); // four days on
    // The reminders were due on 28 December, 30 December and 1 January. With the clock at 31
    // December the first two have passed, so one is left.
    auto pending = sim.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireDate, DateTime(2027, 1, 1, 11, 0, 0));

    notifications.ClearAllNotifications();
    EXPECT_TRUE(sim.Scheduled().empty());
}

struct PermissionCase {
    const char* name;
    SimulatedAnswer answer;
    // Decides the outcome when the prompt itself succeeds. A failed prompt counts as a refusal
    // even if this is true, as the SystemFails case shows.
    bool settingGrants;
    std::optional<bool> expected; // nullopt: the prompt stays open
    double after;
};

class NotificationPermissionTest : public NotificationSchedulerTest,
                                   public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(NotificationPermissionTest, IosPromptAnswersAsScripted) {
    const auto& c = GetParam();
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    AnalyticsSdk::Settings().notificationPermissionGranted = c.settingGrants;
    sim.PermissionAnswers().Push(c.answer);
    std::optional<bool> granted;
    notifications.RegisterNotificationConsent([&](bool g) { granted = g; });
    // A prompt without an answer is checked over 60 s and must leave the permission undetermined.
    // The early return also keeps the code below from dereferencing an empty expected value.
    if (!c.expected) {
        engine.RunFor(60);
        EXPECT_FALSE(granted);
        EXPECT_EQ(sim.Permission(), NotificationPermission::NotDetermined);
        return;
    }
    // Stops just short of the answer and then steps just past it: for a delay of 0.5 s the checks
    // fall at 0.45 s and 0.55 s.
    engine.RunFor(c.after - 0.05);
    EXPECT_FALSE(granted);
    engine.RunFor(0.1);
    EXPECT_EQ(granted, c.expected);
    EXPECT_EQ(sim.Permission(),
              *c.expected ? NotificationPermission::Granted : NotificationPermission::Denied);
}

// UsualGrant passes no delay to Succeed, so its 0.5 s relies on the simulation's default latency;
// the other answering cases state their own.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, NotificationPermissionTest,
    ::testing::Values(PermissionCase{"UsualGrant", SimulatedAnswer::Succeed(), true, true, 0.5},
                      PermissionCase{"PlayerDeclines", SimulatedAnswer::Succeed(2.0), false, false, 2.0},
                      PermissionCase{"SystemFails", SimulatedAnswer::Fail("denied", 1.0), true, false, 1.0},
                      PermissionCase{"NeverAnswered", SimulatedAnswer::Never(), true, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationSchedulerTest, IosAsksOnceThenAnswersTheStoredDecision) {
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    std::vector<bool> answers;
    notifications.RegisterNotificationConsent([&](bool g) { answers.push_back(g); });
    // A request made during an open prompt shares its outcome, so both callbacks get true from a
    // single prompt.
    notifications.RegisterNotificationConsent(
        [&](bool g) { answers.push_back(g); }); // while the prompt is open
    engine.RunFor(1.0);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));

    // The decision is already stored, yet the callback still waits for the next frame, so callers
    // see the same timing with or without a prompt.
    notifications.RegisterNotificationConsent([&](bool g) { answers.push_back(g); });
    EXPECT_EQ(answers.size(), 2u);
    engine.RunFrame();
    EXPECT_EQ(answers.size(), 3u);

    std::vector<bool> prompted;
    for (auto& call : sim.Calls().Of("RegisterNotificationConsent"))
        prompted.push_back(call.args["prompted"]);
    EXPECT_EQ(prompted, (std::vector<bool>{true, false, false}));
    // Three callbacks ran, but the player's answer is recorded once because there was one prompt.
    EXPECT_EQ(sim.Calls().Count("ConsentAnswered"), 1);
}

} // namespace
