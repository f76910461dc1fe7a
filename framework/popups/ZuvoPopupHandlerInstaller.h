#pragma once

#include "engine/di/InstallerComponent.h"
#include "framework/popups/ZuvoPopupHandler.h"

namespace framework {

// The scene's installer of the popup layer: the handler's editor data, the popup installer and one
// handler for the container.
class ZuvoPopupHandlerInstaller : public engine::InstallerComponent {
public:
    ZuvoPopupHandler::Settings popupHandlerSettings;

    void InstallBindings() override;
};

} // namespace framework
