/*
 * Keeps scheduled notifications in a list and plays out the permission prompt as a small state
 * machine. A consent request either hears a decision on the next frame or joins the callbacks
 * waiting on the open prompt. When the prompt closes, the decision is stored first and the waiting
 * callbacks then run in request order. The platform is checked on each call, not cached.
 */
#include "engine/platform/SimulatedNotificationScheduler.h"

#include "engine/core/Application.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/CallLaterWhileAlive.h"

namespace engine {

namespace {

bool OnIos() {
    return Application::Platform() == RuntimePlatform::IPhonePlayer;
}

} // namespace

void SimulatedNotificationScheduler::ScheduleNotification(const LocalNotification& notification) {
    bool ios = OnIos();
    calls.Add("ScheduleNotification", {{"title", notification.title},
                                       {"description", notification.description},
                                       {"fireDate", notification.fireDate.ToString("s")},
                                       {"scheduled", ios}});
    if (ios) scheduled.push_back(notification);
}

void SimulatedNotificationScheduler::ClearAllNotifications() {
    calls.Add("ClearAllNotifications");
    scheduled.clear();
}

void SimulatedNotificationScheduler::RegisterNotificationConsent(std::function<void(bool granted)> onAnswer) {
    if (!OnIos()) {
        calls.Add("RegisterNotificationConsent", {{"prompted", false}});
        // Answers granted without touching permission, so Permission() keeps its previous value
        // here.
        AnswerNextFrame(true, std::move(onAnswer));
        return;
    }
    // The system asks once; later requests hear the stored decision. A request while the prompt is open
    // is answered when it closes.
    if (permission != NotificationPermission::NotDetermined) {
        calls.Add("RegisterNotificationConsent", {{"prompted", false}});
        AnswerNextFrame(permission == NotificationPermission::Granted, std::move(onAnswer));
        return;
    }
    calls.Add("RegisterNotificationConsent", {{"prompted", !prompting}});
    // An empty callback is not queued, yet the request still opens the prompt.
    if (onAnswer) waiting.push_back(std::move(onAnswer));
    if (prompting) return;
    // A scripted answer is consumed only when a prompt opens; requests that join an open one use
    // none.
    SimulatedAnswer answer = permissionAnswers.Next();
    prompting = true;
    // Leaves prompting true and permission undetermined, so later requests just wait as well.
    if (answer.kind == SimulatedAnswer::Kind::Never) return;
    auto& settings = Engine::Current().Get<AnalyticsSdkSettings>();
    // Both must agree: Succeed with the setting off denies, and so does Fail with it on.
    bool granted = answer.kind == SimulatedAnswer::Kind::Succeed && settings.notificationPermissionGranted;
    CallLaterWhileAlive(life, answer.DelayOr(settings.notificationPermissionSeconds), [this, granted] {
        // State is settled before any callback runs, so one that asks again gets the stored
        // decision on the next frame instead of reopening the prompt.
        prompting = false;
        permission = granted ? NotificationPermission::Granted : NotificationPermission::Denied;
        calls.Add("ConsentAnswered", {{"granted", granted}});
        auto answered = std::move(waiting);
        waiting.clear();
        for (auto& fn : answered)
            fn(granted);
    });
}

void SimulatedNotificationScheduler::AnswerNextFrame(bool granted, std::function<void(bool)> onAnswer) {
    CallLaterWhileAlive(life, 0, [granted, onAnswer = std::move(onAnswer)] {
        if (onAnswer) onAnswer(granted);
    });
}

// Compares every entry with one instant and returns copies. A fire date equal to now is no longer
// pending, though it stays in scheduled.
std::vector<LocalNotification> SimulatedNotificationScheduler::Pending() const {
    DateTime now = DateTime::UtcNow();
    std::vector<LocalNotification> out;
    for (auto& n : scheduled)
        if (n.fireDate > now) out.push_back(n);
    return out;
}

} // namespace engine
