#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/IInitializable.h"
#include "engine/di/InjectTraits.h"
#include "engine/di/SignalBus.h"
#include "framework/popups/ZuvoPopupHandler.h"

namespace framework {

// Opens the test menu when the test scene's container starts, and brings it back when a consent popup
// opened from the menu closes.
class TestController : public engine::IInitializable {
public:
    using Inject = engine::InjectCtor<ZuvoPopupHandler&, engine::SignalBus&>;
    TestController(ZuvoPopupHandler& popupHandler, engine::SignalBus& signalBus);

    void Initialize() override;

    // Each close of a consent popup shows the menu again. One watch for the scene however often the menu
    // asks, so a close shows one menu.
    void WatchConsentPopupClose();

private:
    ZuvoPopupHandler& popupHandler;
    engine::SignalBus& signalBus;
    engine::Subscription consentClosed;
};

} // namespace framework
