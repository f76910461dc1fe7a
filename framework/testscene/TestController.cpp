/*
 * Listens on the signal bus for closing popups, so that the test menu shows at start and again
 * once the consent popup is gone.
 */
#include "framework/testscene/TestController.h"

#include <typeinfo>

#include "framework/consent/PopupGDPR.h"
#include "framework/popups/ZuvoPopupOnCloseSignal.h"
#include "framework/testscene/PopupTests.h"

namespace framework {

TestController::TestController(ZuvoPopupHandler& popupHandler, engine::SignalBus& signalBus)
    : popupHandler(popupHandler), signalBus(signalBus) {}

void TestController::Initialize() {
    popupHandler.Show<PopupTests>();
}

void TestController::WatchConsentPopupClose() {
    if (consentClosed) return;
    consentClosed = signalBus.Subscribe<ZuvoPopupOnCloseSignal>([this](const ZuvoPopupOnCloseSignal& signal) {
        ZuvoPopup* popup = signal.GetZuvoPopup();
        // typeid matches the exact class: a type derived from PopupGDPR would not bring the menu
        // back.
        if (popup && typeid(*popup) == typeid(PopupGDPR)) popupHandler.Show<PopupTests>();
    });
}

} // namespace framework
