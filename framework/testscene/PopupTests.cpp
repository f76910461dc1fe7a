/*
 * Turns each menu button into one call on a service or on the popup handler. Test pages hide this
 * menu from their own Init, so their buttons only show the page, while the consent and update
 * buttons close the menu themselves. Ads are taken down when the menu initialises, which happens
 * before a page can be opened from it.
 */
#include "framework/testscene/PopupTests.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "framework/consent/PopupGDPR.h"
#include "framework/rating/RatingService.h"
#include "framework/startup/UpdatePopup.h"
#include "framework/startup/ZuvoFramework.h"
#include "framework/startup/ZuvoFrameworkHandler.h"
#include "framework/testscene/PopupAdsTest.h"
#include "framework/testscene/PopupAnalytics.h"
#include "framework/testscene/PopupAppTrackingTest.h"
#include "framework/testscene/PopupGDPRTest.h"
#include "framework/testscene/PopupMisc.h"
#include "framework/testscene/PopupNotification.h"
#include "framework/testscene/PopupRemote.h"
#include "framework/testscene/TestController.h"

namespace framework {

void PopupTests::Construct(engine::SignalBus& signalBus, ZuvoPopupHandler& handler,
                           TestController& controller) {
    _signalBus = &signalBus;
    popupHandler = &handler;
    testController = &controller;
}

void PopupTests::Init() {
    // A test scene opened without the framework has no ads to take down.
    if (ZuvoFrameworkHandler::HasInstance()) ZuvoFramework::DestroyAds();
}

void PopupTests::ShowGDPRPopup() {
    popupHandler->Show<PopupGDPR>();
    // The controller starts watching once the popup has been shown, and the menu closes last.
    testController->WatchConsentPopupClose();
    Close();
}

void PopupTests::ShowUpdatePopup() {
    popupHandler->Show<UpdatePopup>();
    Close();
}

void PopupTests::ClearPreferences() {
    // Takes no key or prefix, so the clearing is not limited to the framework's own entries.
    engine::Preferences::DeleteAll();
}

void PopupTests::ShowRemotePopup() {
    popupHandler->Show<PopupRemote>();
}

void PopupTests::ShowMiscPopup() {
    popupHandler->Show<PopupMisc>();
}

void PopupTests::ShowNotificationPopup() {
    popupHandler->Show<PopupNotification>();
}

void PopupTests::ShowAnalyticsPopup() {
    popupHandler->Show<PopupAnalytics>();
}

void PopupTests::ShowAdsPopup() {
    popupHandler->Show<PopupAdsTest>();
}

void PopupTests::ShowAppTracking() {
    popupHandler->Show<PopupAppTrackingTest>();
}

void PopupTests::ShowGDPRTestPopup() {
    // Unlike ShowGDPRPopup, this route goes through a test page and does not ask the controller to
    // watch the popup.
    popupHandler->Show<PopupGDPRTest>();
}

void PopupTests::ShowRating() {
    // The service is optional here; without it the tap only leaves a warning in the log.
    if (ratingService)
        ratingService->ForceShow();
    else
        engine::Log::Warning("RatingService is null.");
}

} // namespace framework
