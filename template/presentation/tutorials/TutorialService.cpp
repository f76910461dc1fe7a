/*
 * Supplies the canvas lookups behind Create and finds live hints by filtering the panel service's
 * panels for the IHandTutorial marker, so this service keeps no list of its own.
 */
#include "template/presentation/tutorials/TutorialService.h"

#include "template/presentation/panels/PanelService.h"

namespace templ {

engine::Canvas* TutorialService::GetCanvas() {
    return panels::CanvasOrOwn(canvas, *this);
}

engine::Canvas* TutorialService::FallbackCanvas() {
    return panels::CanvasOrPanelService(canvas, *this);
}

std::vector<IPanel*> TutorialService::HandTutorials() const {
    PanelService* registry = Zuvo::GetService<PanelService>();
    // Without a panel service the result is an empty list.
    return registry ? panels::Marked<IHandTutorial>(registry->Panels()) : std::vector<IPanel*>{};
}

void TutorialService::Initialize() {
    BaseService::Initialize();
    panels::TakeOwnCanvas(canvas, *this);
}

} // namespace templ
