#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/di/InjectTraits.h"
#include "framework/settings/ZuvoFrameworkSettingsRecords.h"

namespace framework {

class ZuvoFrameworkSettings;

// Plans the reminders that bring the player back: each time the game goes to the background it picks
// three different texts of the settings at random and plans them 1, 3 and 5 days ahead. The pick is
// logged; handing a reminder to the system goes through ScheduleNotification, which the pick does not
// call yet. Main thread only.
class NotificationService {
public:
    static constexpr const char* Tag = "ZaziVezov.Framework.NotificationService";
    static constexpr double FirstReminderSeconds = 86400;
    static constexpr double ReminderSpacingSeconds = 172800;
    static constexpr int RemindersPerPause = 3;

    using Inject = engine::InjectCtor<ZuvoFrameworkSettings&>;
    explicit NotificationService(ZuvoFrameworkSettings& frameworkSettings);
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    void Initialize();
    // Asks the system for permission to show reminders.
    void RegisterNotificationConsent();
    // On pause: three reminders from a fresh copy of the settings' texts. On resume: nothing.
    void HandlePause(bool pause);
    // Picks one text of the list at random, logs the pick with its index and removes it from the list,
    // so the next pick of the same pause differs. Nothing while reminders are off or the list is empty.
    void ScheduleRandomNotification(std::vector<NotificationText>& texts, engine::DateTime fireDate);
    // Hands one reminder to the system (which plans it on iOS only).
    void ScheduleNotification(const std::string& title, const std::string& description,
                              engine::DateTime fireDate);
    // fireDate in seconds since 1970-01-01 (UTC).
    void ScheduleNotification(const std::string& description, std::int64_t fireDate);
    void ClearAllNotifications();

private:
    ZuvoFrameworkSettings& frameworkSettings;
};

} // namespace framework
