#pragma once

#include "engine/di/SignalBus.h"
#include "framework/popups/ZuvoPopup.h"
#include "framework/popups/ZuvoPopupHandler.h"
#include "framework/testscene/TestController.h"

namespace framework {

// The test scene's menu: each button exercises one framework service by hand or opens its test page.
class PopupTests : public engine::InjectableBehaviour<PopupTests, ZuvoPopup> {
public:
    void Construct(engine::SignalBus& signalBus, ZuvoPopupHandler& handler, TestController& controller);

    // Buttons.
    void ShowGDPRPopup();
    void ShowUpdatePopup();
    void ClearPreferences();
    void ShowRemotePopup();
    void ShowMiscPopup();
    void ShowNotificationPopup();
    void ShowAnalyticsPopup();
    void ShowAdsPopup();
    void ShowAppTracking();
    void ShowGDPRTestPopup();
    void ShowRating();

protected:
    // The ad objects go, so the ad pages load their own test units undisturbed.
    void Init() override;

private:
    engine::SignalBus* _signalBus = nullptr;
    ZuvoPopupHandler* popupHandler = nullptr;
    TestController* testController = nullptr;
};

} // namespace framework
