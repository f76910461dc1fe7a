/*
 * Connects the page's buttons to a RemoteConfigTester created in Init, which must run before
 * Fetch.
 */
#include "framework/testscene/PopupRemote.h"

#include "engine/ui/Text.h"

namespace framework {

void PopupRemote::Construct(ZuvoFrameworkSettings& frameworkSettings, ZuvoAnalytics* zuvoAnalyticsService) {
    settings = &frameworkSettings;
    analytics = zuvoAnalyticsService;
}

void PopupRemote::Init() {
    PopupTestItem::Init();
    testRemoteConfig = std::make_unique<RemoteConfigTester>();
    testRemoteConfig->Construct(*settings, analytics);
    testRemoteConfig->Init(remoteDataText);
}

void PopupRemote::Fetch() {
    if (remoteDataText) remoteDataText->SetText(FetchingText);
    // Re-arms the completion callback before the fetch starts, so its end replaces the waiting
    // text with the values.
    testRemoteConfig->Reset();
    testRemoteConfig->FetchDataAsync().Forget();
}

void PopupRemote::Show() {
    // Reads the current settings without fetching.
    if (remoteDataText) remoteDataText->SetText(RemoteConfigTester::SettingsText(*settings));
}

} // namespace framework
