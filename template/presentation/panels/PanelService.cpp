/*
 * Keeps panels in registration order, each as a raw pointer paired with a weak lifetime. Queries
 * go through Panels, which filters out the dead and returns a separate list, so callers may add or
 * remove panels while walking it.
 */
#include "template/presentation/panels/PanelService.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace templ {

engine::Canvas* PanelService::GetCanvas() {
    return panels::CanvasOrOwn(canvas, *this);
}

std::vector<IPanel*> PanelService::Panels() const {
    std::vector<IPanel*> live;
    live.reserve(registry.size());
    for (const Entry& entry : registry)
        if (engine::IsAlive(entry.life)) live.push_back(entry.panel);
    return live;
}

void PanelService::Add(IPanel& panel) {
    // The lifetime comes from engine::Object, which IPanel alone does not offer; a panel that is
    // not such an object is not registered.
    auto* object = dynamic_cast<engine::Object*>(&panel);
    if (!object) return;
    // Entries of panels destroyed while nobody could unregister them go here.
    std::erase_if(registry, [](const Entry& entry) { return !engine::IsAlive(entry.life); });
    // Compared only after the dead entries are gone: a new panel may occupy a destroyed one's
    // address and would otherwise pass for a duplicate.
    for (const Entry& entry : registry)
        if (entry.panel == &panel) return;
    registry.push_back({&panel, object->Lifetime()});
}

void PanelService::Remove(IPanel& panel) {
    std::erase_if(registry, [&panel](const Entry& entry) { return entry.panel == &panel; });
}

bool PanelService::IsAnyVisible() const {
    for (IPanel* panel : Panels())
        if (panel->IsVisible()) return true;
    return false;
}

void PanelService::Initialize() {
    BaseService::Initialize();
    panels::TakeOwnCanvas(canvas, *this);
}

} // namespace templ
