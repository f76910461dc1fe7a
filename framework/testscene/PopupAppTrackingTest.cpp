/*
 * Runs the tracking request through the injected service, or through one built on demand, and
 * appends each answer to a label.
 */
#include "framework/testscene/PopupAppTrackingTest.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/consent/AppTrackingResult.h"

namespace framework {

void PopupAppTrackingTest::Construct(AppTrackingService* appTrackingService,
                                     ZuvoFrameworkSettings& frameworkSettings) {
    _appTrackingService = appTrackingService;
    settings = &frameworkSettings;
}

void PopupAppTrackingTest::Test() {
    // Runs once: the pointer is then set, so later taps reuse the same service.
    if (!_appTrackingService) {
        engine::Log::Debug("AppTrackingService is null.");
        ownService = std::make_unique<AppTrackingService>();
        ownService->Construct(*settings);
        _appTrackingService = ownService.get();
    }
    // The callback holds the label reference and not the page, and checks it when the answer
    // arrives.
    engine::Ref<engine::Text> label = response;
    _appTrackingService->Initialize([label](AppTrackingResult result) {
        if (label) label->SetText(label->GetText() + AppTrackingResultName(result) + "\n");
    });
}

} // namespace framework
