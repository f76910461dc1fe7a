/*
 * Holds no list of popups: each query filters the panel service's live panels by the IPopup
 * marker. Without a panel service the list is empty, so nothing counts as visible and HideAll does
 * nothing.
 */
#include "template/presentation/panels/PopupService.h"

#include "engine/ui/Canvas.h"
#include "template/presentation/panels/PanelService.h"

namespace templ {

engine::Canvas* PopupService::GetCanvas() {
    return panels::CanvasOrOwn(canvas, *this);
}

std::vector<IPanel*> PopupService::Popups() const {
    PanelService* registry = Zuvo::GetService<PanelService>();
    return registry ? panels::Marked<IPopup>(registry->Panels()) : std::vector<IPanel*>{};
}

bool PopupService::IsAnyVisible() const {
    for (IPanel* popup : Popups())
        if (popup->IsVisible()) return true;
    return false;
}

void PopupService::HideAll(std::optional<float> delay, std::optional<float> duration) {
    // Popups that are not visible get the call too. The loop walks a copy, so changes to the
    // registry do not disturb it.
    for (IPanel* popup : Popups())
        popup->Disappear(delay, duration);
}

void PopupService::Initialize() {
    BaseService::Initialize();
    panels::TakeOwnCanvas(canvas, *this);
}

} // namespace templ
