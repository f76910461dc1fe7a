#pragma once

#include "engine/core/Object.h"

namespace framework {

class ZuvoPopup;

// Fired on the signal bus by a popup that is closing, before its object is destroyed.
class ZuvoPopupOnCloseSignal {
public:
    explicit ZuvoPopupOnCloseSignal(ZuvoPopup& popup) : zuvoPopup(&popup) {}

    // The closing popup; null once it is gone (a subscriber may keep the signal past the close).
    ZuvoPopup* GetZuvoPopup() const { return zuvoPopup.Get(); }

private:
    engine::Ref<ZuvoPopup> zuvoPopup;
};

} // namespace framework
