#include "template/presentation/panels/PanelRegistry.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace templ::panels {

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
