#pragma once

namespace engine {

struct AnalyticsSdkSettings;
class IEventAnalytics;
class ISocialEvents;
class IProgressionAnalytics;
class IAttribution;
class ICrashReporter;
class INotificationScheduler;
class INativeBridge;
class ILocaleService;
class IAdvertisingIdService;
class SimulatedEventAnalytics;
class SimulatedSocialEvents;
class SimulatedProgressionAnalytics;
class SimulatedAttribution;
class SimulatedCrashReporter;
class SimulatedNotificationScheduler;
class SimulatedNativeBridge;
class SimulatedLocaleService;
class SimulatedAdvertisingIdService;

// The analytics-side outside services of the current engine (the ad-side ones are in Sdk). Each is made
// on first use and lives as long as the engine, so a new Engine starts every service afresh. Call these
// accessors on the main thread; the services marked safe from any thread may then be used from any.
//
// The game codes against the interfaces; tests and tools reach the simulations to script answers and
// read what was called.
class AnalyticsSdk {
public:
    static AnalyticsSdkSettings& Settings();

    static IEventAnalytics& Events();
    static ISocialEvents& SocialEvents();
    static IProgressionAnalytics& Progression();
    static IAttribution& Attribution();
    static ICrashReporter& CrashReporter();
    static INotificationScheduler& Notifications();
    static INativeBridge& NativeBridge();
    static ILocaleService& Locale();
    static IAdvertisingIdService& AdvertisingId();

    static SimulatedEventAnalytics& SimulatedEvents();
    static SimulatedSocialEvents& SimulatedSocialEventsService();
    static SimulatedProgressionAnalytics& SimulatedProgression();
    static SimulatedAttribution& SimulatedAttributionService();
    static SimulatedCrashReporter& SimulatedCrashReporterService();
    static SimulatedNotificationScheduler& SimulatedNotifications();
    static SimulatedNativeBridge& SimulatedNativeBridgeService();
    static SimulatedLocaleService& SimulatedLocale();
    static SimulatedAdvertisingIdService& SimulatedAdvertisingId();
};

} // namespace engine
