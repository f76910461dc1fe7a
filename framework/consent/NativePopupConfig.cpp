/*
 * Fills the texts of the terms dialog, reading the product's name when a config is constructed.
 */
#include "framework/consent/NativePopupConfig.h"

#include "engine/core/Application.h"

namespace framework {

NativePopupConfig::NativePopupConfig() {
    MockPopup.title = "To play \"" + engine::Application::ProductName() +
                      "\" you must agree to the Terms and Use from the developer of this app.";
    MockPopup.message = "I agree to the Terms & Use";
    MockPopup.grantedText = "Agree";
    MockPopup.deniedText = "Terms & Use";
}

// Delegating first sets the title and message; the body then replaces just the two default button
// texts.
NativePopupConfig::NativePopupConfig(const std::string& okText, const std::string& termsText)
    : NativePopupConfig() {
    MockPopup.grantedText = okText;
    MockPopup.deniedText = termsText;
}

} // namespace framework
