/*
 * Picks reminder texts when the game is paused and forwards notification requests to the
 * platform's scheduler. HandlePause works out the dates and passes one shrinking list through its
 * calls to ScheduleRandomNotification, so a pick affects those after it. The ScheduleNotification
 * overload that takes seconds converts them and goes through the other one.
 */
#include "framework/notifications/NotificationService.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/INotificationScheduler.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

NotificationService::NotificationService(ZuvoFrameworkSettings& settings) : frameworkSettings(settings) {}

void NotificationService::Initialize() {}

void NotificationService::RegisterNotificationConsent() {
    engine::AnalyticsSdk::Notifications().RegisterNotificationConsent();
}

void NotificationService::HandlePause(bool pause) {
    if (!pause) return;
    // A copy: the picks consume it, the settings keep every text for the next pause.
    std::vector<NotificationText> texts = frameworkSettings.NotificationTexts;
    const engine::DateTime now = engine::DateTime::UtcNow();
    // The dates share one starting time: 86400, 259200 and 432000 seconds after it.
    for (int i = 0; i < RemindersPerPause; ++i)
        ScheduleRandomNotification(texts, now.AddSeconds(FirstReminderSeconds + i * ReminderSpacingSeconds));
}

void NotificationService::ScheduleRandomNotification(std::vector<NotificationText>& texts,
                                                     engine::DateTime fireDate) {
    // Tested on each pick: with two texts in the settings, the third call finds the list empty and
    // returns.
    if (!frameworkSettings.IsNotificationEnabled() || texts.empty()) return;
    // The index is used unchecked below, so the upper bound has to be exclusive.
    const int index = engine::Random::Range(0, static_cast<int>(texts.size()));
    // The logged index counts in the shrunken list: after a first pick of 0, the next 0 is the
    // settings' second text.
    ZuvoLog::Log(Tag, "Scheduled a notification at " + fireDate.ToString() +
                          " date using the notification setting " + std::to_string(index));
    // The first equal text goes, as a list removal by value would take it.
    const NotificationText picked = texts[static_cast<size_t>(index)];
    // With A, B, A and index 2, the first A goes and B, A remain, so an equal text can be picked
    // again.
    texts.erase(std::find(texts.begin(), texts.end(), picked));
}

void NotificationService::ScheduleNotification(const std::string& title, const std::string& description,
                                               engine::DateTime fireDate) {
    engine::AnalyticsSdk::Notifications().ScheduleNotification({title, description, fireDate});
}

void NotificationService::ScheduleNotification(const std::string& description, std::int64_t fireDate) {
    ScheduleNotification("", description, engine::DateTime::FromUnixSeconds(fireDate));
}

void NotificationService::ClearAllNotifications() {
    engine::AnalyticsSdk::Notifications().ClearAllNotifications();
}

} // namespace framework
