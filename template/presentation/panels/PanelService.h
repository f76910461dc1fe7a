#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "template/foundation/BaseService.h"
#include "template/presentation/panels/BasePanel.h"
#include "template/presentation/panels/IPanel.h"
#include "template/presentation/panels/PanelRegistry.h"

namespace templ {

// The registry of live panels: each panel adds itself at creation and leaves at destruction, so any part
// of the game can find the newest panel of a type, show or hide it, and ask whether any is on screen. It
// also makes panels from its templates.
class PanelService : public BaseService<PanelService> {
public:
    static constexpr bool kOnePerObject = true;

    // Scene data: templates whose root is a BasePanel, and the canvas new panels go under.
    std::vector<engine::Prefab> panelTemplates;
    engine::Ref<engine::Canvas> canvas;

    // The canvas set, else the one on the service's own object.
    engine::Canvas* GetCanvas();
    void SetCanvas(engine::Canvas* value) { canvas = value; }
    const std::vector<engine::Prefab>& PanelTemplates() const { return panelTemplates; }
    // The live registered panels, in the order they registered.
    std::vector<IPanel*> Panels() const;

    void Add(IPanel& panel);
    void Remove(IPanel& panel);
    bool IsAnyVisible() const;

    // The first template that is a T (or the given one), copied under the canvas (or this service's) as
    // the last sibling; null without a template.
    template <class T>
    T* Create(engine::Canvas* target = nullptr, const engine::Prefab* panelTemplate = nullptr) {
        const engine::Prefab* found = panels::FindTemplate<T>(panelTemplates, panelTemplate);
        if (!found || !found->Is<BasePanel>()) return nullptr;
        return dynamic_cast<T*>(panels::InstantiatePanel(*found, target ? target : GetCanvas()));
    }
    template <class T>
    T* Create(const engine::Prefab& panelTemplate) {
        return Create<T>(nullptr, &panelTemplate);
    }
    template <class T>
    T* Get() const {
        return panels::Newest<T>(Panels());
    }
    // Shows the newest live T; makes none.
    template <class T>
    void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
        if (T* panel = Get<T>()) panel->Appear(delay, duration);
    }
    template <class T>
    void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
        if (T* panel = Get<T>()) panel->Disappear(delay, duration);
    }
    template <class T>
    bool IsVisible() const {
        T* panel = Get<T>();
        return panel && panel->IsVisible();
    }

    void Initialize() override;

private:
    struct Entry {
        IPanel* panel = nullptr;
        engine::WeakLife life;
    };
    std::vector<Entry> registry;
};

} // namespace templ
