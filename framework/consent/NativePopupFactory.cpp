/*
 * Holds four dialog texts until Initialize turns them into a native dialog.
 */
#include "framework/consent/NativePopupFactory.h"

#include <utility>

#include "framework/consent/iOSNativePopup.h"

namespace framework {

NativePopupFactory::NativePopupFactory(std::string title, std::string message, std::string granted,
                                       std::string denied)
    : _title(std::move(title)), _message(std::move(message)), _granted(std::move(granted)),
      _denied(std::move(denied)) {}

void NativePopupFactory::Initialize() {
    // The returned reference is dropped; the answer arrives through the static
    // iOSNativePopup::OnCompletedEvent.
    iOSNativePopup::Create(_title, _message, _granted, _denied);
}

} // namespace framework
