/*
 * Passes remote configuration's analytics calls straight to the SDKs and keeps one enabled flag
 * per engine. The flag lives in an engine subsystem and not in the object, so whichever instance
 * sets it, the static query sees it.
 */
#include "framework/remoteconfig/RemoteConfigAnalytics.h"

#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/IAttribution.h"
#include "engine/platform/IEventAnalytics.h"
#include "engine/platform/ISocialEvents.h"
#include "engine/runtime/Engine.h"

namespace framework {

namespace {

// Per engine, like the SDKs themselves.
struct EventAnalyticsSwitch : engine::EngineSubsystem {
    bool enabled = false;
};

} // namespace

void DirectRemoteConfigAnalytics::TrackEvent(const std::string& name) {
    engine::ISocialEvents& social = engine::AnalyticsSdk::SocialEvents();
    // Only the social SDK is guarded by its initialised state; the event SDK gets the event either
    // way.
    if (social.IsInitialized()) social.LogAppEvent(name);
    engine::AnalyticsSdk::Events().LogEvent(name);
}

std::string DirectRemoteConfigAnalytics::GetAttributionDeviceId() {
    return engine::AnalyticsSdk::Attribution().GetDeviceId();
}

void DirectRemoteConfigAnalytics::SetEventAnalyticsEnabled() {
    engine::Engine::Current().Get<EventAnalyticsSwitch>().enabled = true;
}

bool DirectRemoteConfigAnalytics::IsEventAnalyticsEnabled() {
    // Existence is tested first, so Current is not asked for an engine when there is none; the
    // answer is then false.
    return engine::Engine::Exists() && engine::Engine::Current().Get<EventAnalyticsSwitch>().enabled;
}

} // namespace framework
