#pragma once

#include <string>

namespace framework {

// The texts of one native two-button dialog.
struct PopupData {
    std::string title;
    std::string message;
    std::string grantedText;
    std::string deniedText;
};

// The terms dialog shown before the system's tracking prompt.
class NativePopupConfig {
public:
    // Names the product in the title; buttons "Agree" and "Terms & Use".
    NativePopupConfig();
    // The same texts with the buttons given.
    NativePopupConfig(const std::string& okText, const std::string& termsText);

    PopupData MockPopup;
};

} // namespace framework
