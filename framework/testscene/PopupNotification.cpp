/*
 * Schedules a random reminder from the page's own list of texts, which Init fills from the
 * settings.
 */
#include "framework/testscene/PopupNotification.h"

#include "engine/core/DateTime.h"
#include "engine/ui/Text.h"
#include "framework/notifications/NotificationService.h"

namespace framework {

void PopupNotification::Construct(ZuvoFrameworkSettings& frameworkSettings) {
    settings = &frameworkSettings;
}

void PopupNotification::Init() {
    PopupTestItem::Init();
    // A copy, so using up texts here leaves the settings intact, and another Init refills the
    // list.
    notificationSettings = settings->NotificationTexts;
}

void PopupNotification::ScheduleNow() {
    if (notificationText) notificationText->SetText(ScheduledText);
    // A tap at 10:00:00 UTC asks for 10:00:05.
    if (notificationService)
        notificationService->ScheduleRandomNotification(notificationSettings,
                                                        engine::DateTime::UtcNow().AddSeconds(5.0));
}

} // namespace framework
