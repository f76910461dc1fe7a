/*
 * Declares the page around two routes to one label: a fetch through the tester, and a direct
 * listing of the settings.
 */
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/testscene/PopupTestItem.h"
#include "framework/testscene/RemoteConfigTester.h"

namespace engine {
class Text;
}

namespace framework {

// Fetches remote configuration by hand and lists the values the settings hold.
class PopupRemote : public engine::InjectableBehaviour<PopupRemote, PopupTestItem> {
public:
    static constexpr const char* FetchingText = "Fetching...";

    // The analytics pointer is handed to the tester unchecked; both objects are kept by address
    // and must outlive the page.
    void Construct(ZuvoFrameworkSettings& settings, ZuvoAnalytics* analytics);

    void Fetch();
    void Show();

    engine::Ref<engine::Text> remoteDataText;
    // Null until Init creates it, and Fetch uses it without a check.
    std::unique_ptr<RemoteConfigTester> testRemoteConfig;

protected:
    void Init() override;

private:
    ZuvoFrameworkSettings* settings = nullptr;
    ZuvoAnalytics* analytics = nullptr;
};

} // namespace framework
