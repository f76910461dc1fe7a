/*
 * Declares a page that can run the tracking request even when no service was injected.
 */
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "framework/consent/AppTrackingService.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/testscene/PopupTestItem.h"

namespace engine {
class Text;
}

namespace framework {

// Asks for the tracking answer and lists each one it gets.
class PopupAppTrackingTest : public engine::InjectableBehaviour<PopupAppTrackingTest, PopupTestItem> {
public:
    // The service may be null; the settings are required, since a fallback service is constructed
    // from them.
    void Construct(AppTrackingService* appTrackingService, ZuvoFrameworkSettings& settings);

    void Test();

    engine::Ref<engine::Text> response;

protected:
    void Init() override { PopupTestItem::Init(); }

private:
    AppTrackingService* _appTrackingService = nullptr;
    ZuvoFrameworkSettings* settings = nullptr;
    // Empty while an injected service is in use; otherwise it owns what _appTrackingService points
    // to.
    std::unique_ptr<AppTrackingService> ownService;
};

} // namespace framework
