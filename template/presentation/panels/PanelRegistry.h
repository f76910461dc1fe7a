#pragma once

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "template/presentation/panels/IPanel.h"

namespace engine {
class Canvas;
class Component;
} // namespace engine

namespace templ::panels {

// The typed steps the panel, popup, feedback and tutorial services share.

// The given template when there is one, else the first of the list whose root is a T.
template <class T>
const engine::Prefab* FindTemplate(const std::vector<engine::Prefab>& templates,
                                   const engine::Prefab* given) {
    if (given) return *given ? given : nullptr;
    for (const auto& candidate : templates)
        if (candidate.template Is<T>()) return &candidate;
    return nullptr;
}

// The canvas set, else the one on the service's own object (kept once found).
engine::Canvas* CanvasOrOwn(engine::Ref<engine::Canvas>& canvas, const engine::Component& service);
// The service's canvas (as CanvasOrOwn), else the panel service's.
engine::Canvas* CanvasOrPanelService(engine::Ref<engine::Canvas>& canvas, const engine::Component& service);
// At initialisation a canvas on the service's own object wins; without one the scene's choice stays.
void TakeOwnCanvas(engine::Ref<engine::Canvas>& canvas, const engine::Component& service);

// Copies the template under the canvas, keeping its local placement, and puts the new panel last among
// its siblings so that it is drawn above them. Null when the copy carries no panel.
IPanel* InstantiatePanel(const engine::Prefab& panelTemplate, engine::Canvas* canvas);

// The newest live entry that is a T.
template <class T>
T* Newest(const std::vector<IPanel*>& view) {
    for (auto it = view.rbegin(); it != view.rend(); ++it)
        if (T* found = dynamic_cast<T*>(*it)) return found;
    return nullptr;
}

// The entries of the view that are also an M (a marker such as IPopup), in order.
template <class M>
std::vector<IPanel*> Marked(const std::vector<IPanel*>& view) {
    std::vector<IPanel*> out;
    for (IPanel* panel : view)
        if (dynamic_cast<M*>(panel)) out.push_back(panel);
    return out;
}

} // namespace templ::panels
