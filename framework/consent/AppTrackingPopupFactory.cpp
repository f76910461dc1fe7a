/*
 * Creates the bridge and keeps no handle; the answer arrives through iOSAppTrackingPopup's static
 * event.
 */
#include "framework/consent/AppTrackingPopupFactory.h"

#include "framework/consent/iOSAppTrackingPopup.h"

namespace framework {

void AppTrackingPopupFactory::Initialize() {
    iOSAppTrackingPopup::Create();
}

} // namespace framework
