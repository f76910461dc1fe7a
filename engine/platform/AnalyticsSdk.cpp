/*
 * Finds the analytics settings and services of the current engine, looking each up by its type.
 * Every interface accessor goes through the accessor of the matching simulation, so the game and a
 * test reach the same object, and an answer scripted on the simulation is the one the game gets.
 * Nothing is cached here: each call asks Engine::Current() again, so a reference kept from an
 * earlier engine does not follow a switch to a new one.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/SimulatedAdvertisingIdService.h"
#include "engine/platform/SimulatedAttribution.h"
#include "engine/platform/SimulatedCrashReporter.h"
#include "engine/platform/SimulatedEventAnalytics.h"
#include "engine/platform/SimulatedLocaleService.h"
#include "engine/platform/SimulatedNativeBridge.h"
#include "engine/platform/SimulatedNotificationScheduler.h"
#include "engine/platform/SimulatedProgressionAnalytics.h"
#include "engine/platform/SimulatedSocialEvents.h"
#include "engine/runtime/Engine.h"

namespace engine {

AnalyticsSdkSettings& AnalyticsSdk::Settings() {
    // The reference is writable and belongs to the current engine, so edits do not carry over to
    // the next one.
    return Engine::Current().Get<AnalyticsSdkSettings>();
}

IEventAnalytics& AnalyticsSdk::Events() {
    // Converting a simulation to its interface needs the full class, hence the includes above; the
    // header only forward-declares both.
    return SimulatedEvents();
}
ISocialEvents& AnalyticsSdk::SocialEvents() {
    return SimulatedSocialEventsService();
}
IProgressionAnalytics& AnalyticsSdk::Progression() {
    return SimulatedProgression();
}
IAttribution& AnalyticsSdk::Attribution() {
    return SimulatedAttributionService();
}
ICrashReporter& AnalyticsSdk::CrashReporter() {
    return SimulatedCrashReporterService();
}
INotificationScheduler& AnalyticsSdk::Notifications() {
    return SimulatedNotifications();
}
INativeBridge& AnalyticsSdk::NativeBridge() {
    return SimulatedNativeBridgeService();
}
ILocaleService& AnalyticsSdk::Locale() {
    return SimulatedLocale();
}
IAdvertisingIdService& AnalyticsSdk::AdvertisingId() {
    return SimulatedAdvertisingId();
}

SimulatedEventAnalytics& AnalyticsSdk::SimulatedEvents() {
    // The lookup names the concrete class, since an interface is abstract and could not be created
    // on first use.
    return Engine::Current().Get<SimulatedEventAnalytics>();
}
SimulatedSocialEvents& AnalyticsSdk::SimulatedSocialEventsService() {
    return Engine::Current().Get<SimulatedSocialEvents>();
}
SimulatedProgressionAnalytics& AnalyticsSdk::SimulatedProgression() {
    return Engine::Current().Get<SimulatedProgressionAnalytics>();
}
SimulatedAttribution& AnalyticsSdk::SimulatedAttributionService() {
    return Engine::Current().Get<SimulatedAttribution>();
}
SimulatedCrashReporter& AnalyticsSdk::SimulatedCrashReporterService() {
    return Engine::Current().Get<SimulatedCrashReporter>();
}
SimulatedNotificationScheduler& AnalyticsSdk::SimulatedNotifications() {
    return Engine::Current().Get<SimulatedNotificationScheduler>();
}
SimulatedNativeBridge& AnalyticsSdk::SimulatedNativeBridgeService() {
    return Engine::Current().Get<SimulatedNativeBridge>();
}
SimulatedLocaleService& AnalyticsSdk::SimulatedLocale() {
    return Engine::Current().Get<SimulatedLocaleService>();
}
SimulatedAdvertisingIdService& AnalyticsSdk::SimulatedAdvertisingId() {
    return Engine::Current().Get<SimulatedAdvertisingIdService>();
}

} // namespace engine
