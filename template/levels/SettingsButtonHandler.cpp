/*
 * Turns a button click into a settings popup through the registered popup service; without that
 * service the click does nothing.
 */
#include "template/levels/SettingsButtonHandler.h"

#include "template/foundation/Zuvo.h"
#include "template/presentation/panels/PopupService.h"
#include "template/presentation/panels/SettingsPopup.h"

namespace templ {

void SettingsButtonHandler::OnSettingsButtonClick() {
    if (PopupService* popups = Zuvo::GetService<PopupService>()) popups->Show<SettingsPopup>();
}

} // namespace templ
