#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/INotificationScheduler.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedAnswer.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Local notifications as they behave here. On iOS (Application::Platform() at the call) scheduled
// notifications are kept until cleared, and the permission prompt is answered after
// AnalyticsSdkSettings::notificationPermissionSeconds with notificationPermissionGranted. On any other
// platform nothing is scheduled and the permission request answers granted on the next frame, without a
// prompt. Every call is recorded; none leaves the device.
class SimulatedNotificationScheduler final : public INotificationScheduler, public EngineSubsystem {
public:
    void ScheduleNotification(const LocalNotification& notification) override;
    void ClearAllNotifications() override;
    void RegisterNotificationConsent(std::function<void(bool granted)> onAnswer = {}) override;
    NotificationPermission Permission() const override { return permission; }

    // --- Scripting ---
    // Answers of the next permission prompts (iOS): Succeed grants (or denies, by the settings), Fail and
    // Cancel deny, Never leaves the prompt open.
    ScriptedAnswers& PermissionAnswers() { return permissionAnswers; }

    // --- What happened ---
    // "ScheduleNotification" {title, description, fireDate, scheduled}, "ClearAllNotifications",
    // "RegisterNotificationConsent" {prompted}, "ConsentAnswered" {granted} when the prompt closes.
    const SdkCallLog& Calls() const { return calls; }
    // Every notification scheduled and not cleared, in scheduling order.
    const std::vector<LocalNotification>& Scheduled() const { return scheduled; }
    // Those whose fire date is still ahead of DateTime::UtcNow().
    std::vector<LocalNotification> Pending() const;

private:
    void AnswerNextFrame(bool granted, std::function<void(bool)> onAnswer);

    LifeOwner life;
    SdkCallLog calls{"notifications"};
    ScriptedAnswers permissionAnswers;
    std::vector<LocalNotification> scheduled;
    NotificationPermission permission = NotificationPermission::NotDetermined;
    // The prompt is open (an unanswered one stays open); requests meanwhile wait for its decision.
    bool prompting = false;
    std::vector<std::function<void(bool)>> waiting;
};

} // namespace engine
