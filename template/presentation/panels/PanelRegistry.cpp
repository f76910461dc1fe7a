/*
 * Settles which canvas a service works with and places new panels under it. The lookups differ in
 * precedence: CanvasOrOwn keeps a canvas that is already set, while TakeOwnCanvas lets one on the
 * service's object replace it. InstantiatePanel accepts a null canvas and then makes the copy
 * without a parent.
 */
#include "template/presentation/panels/PanelRegistry.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/Zuvo.h"
#include "template/presentation/panels/PanelService.h"

namespace templ::panels {

engine::Canvas* CanvasOrOwn(engine::Ref<engine::Canvas>& canvas, const engine::Component& service) {
    // Writes through the reference into the service's field, so the component search repeats only
    // while nothing is found.
    if (!canvas) canvas = service.GetComponent<engine::Canvas>();
    return canvas.Get();
}

engine::Canvas* CanvasOrPanelService(engine::Ref<engine::Canvas>& canvas, const engine::Component& service) {
    if (engine::Canvas* own = CanvasOrOwn(canvas, service)) return own;
    PanelService* registry = Zuvo::GetService<PanelService>();
    // This fallback is not stored in the caller's field, so a later change of the panel service's
    // canvas is picked up.
    return registry ? registry->GetCanvas() : nullptr;
}

void TakeOwnCanvas(engine::Ref<engine::Canvas>& canvas, const engine::Component& service) {
    if (auto* own = service.GetComponent<engine::Canvas>()) canvas = own;
}

IPanel* InstantiatePanel(const engine::Prefab& panelTemplate, engine::Canvas* canvas) {
    engine::GameObject& made = panelTemplate.Instantiate(canvas ? &canvas->GetTransform() : nullptr);
    IPanel* panel = made.GetComponent<IPanel>();
    if (!panel) return nullptr;
    if (engine::RectTransform* rect = panel->GetRectTransform())
        rect->SetAsLastSibling();
    else
        made.GetTransform().SetAsLastSibling();
    return panel;
}

} // namespace templ::panels
