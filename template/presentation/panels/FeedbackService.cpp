/*
 * Finds the canvas for new pop-ins and lists the live ones by filtering the panel service's
 * registry, so it keeps no list of its own.
 */
#include "template/presentation/panels/FeedbackService.h"

#include "engine/ui/Canvas.h"
#include "template/presentation/panels/PanelService.h"

namespace templ {

engine::Canvas* FeedbackService::GetCanvas() {
    return panels::CanvasOrOwn(canvas, *this);
}

engine::Canvas* FeedbackService::FallbackCanvas() {
    return panels::CanvasOrPanelService(canvas, *this);
}

std::vector<IPanel*> FeedbackService::Feedbacks() const {
    // Without a panel service the list is empty.
    PanelService* registry = Zuvo::GetService<PanelService>();
    return registry ? panels::Marked<IFeedback>(registry->Panels()) : std::vector<IPanel*>{};
}

void FeedbackService::Initialize() {
    BaseService::Initialize();
    panels::TakeOwnCanvas(canvas, *this);
}

} // namespace templ
