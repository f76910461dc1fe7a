#pragma once

#include <functional>
#include <string>

#include "engine/core/DateTime.h"

namespace engine {

// One local notification: shown by the system at its fire date (UTC) while the game is in the
// background.
struct LocalNotification {
    std::string title;
    std::string description;
    DateTime fireDate;
};

enum class NotificationPermission { NotDetermined, Granted, Denied };

// The system's local notifications. Only iOS schedules them; on Android the calls do nothing.
class INotificationScheduler {
public:
    virtual ~INotificationScheduler() = default;

    virtual void ScheduleNotification(const LocalNotification& notification) = 0;
    // Cancels every planned notification and removes delivered ones.
    virtual void ClearAllNotifications() = 0;
    // Asks the player for permission to show notifications (once: later requests answer with the stored
    // decision); onAnswer(granted) runs on a later frame.
    virtual void RegisterNotificationConsent(std::function<void(bool granted)> onAnswer = {}) = 0;
    virtual NotificationPermission Permission() const = 0;
};

} // namespace engine
