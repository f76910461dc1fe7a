#include "template/presentation/panels/PanelRegistry.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace templ::panels {

engine::Canvas* CanvasOrOwn(engine::Ref<engine::Canvas>& canvas, const engine::Component& service) {
    if (!canvas) canvas = service.GetComponent<engine::Canvas>();
    return canvas.Get();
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
