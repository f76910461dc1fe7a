#pragma once

#include "template/presentation/panels/BasePopup.h"

namespace templ {

// The settings popup of the menus; its content is scene data.
class SettingsPopup : public BasePopup {
public:
    // Meant for a consent-withdrawal button in the scene data; withdrawal is not offered, so it does
    // nothing.
    void OnWithdrawConsentButtonPressed() {}
};

} // namespace templ
