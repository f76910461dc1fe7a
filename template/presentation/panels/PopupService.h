#pragma once

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "template/foundation/BaseService.h"
#include "template/presentation/panels/BasePopup.h"
#include "template/presentation/panels/IPopup.h"
#include "template/presentation/panels/PanelRegistry.h"

namespace templ {

// Makes popups from its templates and finds them among the registered panels; every Show makes a new
// popup.
class PopupService : public BaseService<PopupService> {
public:
    static constexpr bool kOnePerObject = true;

    static constexpr const char* MissingTemplateText = "Popup template can not be found on popupTemplates "
                                                       "List. Please add template to list on PopupService!";

    // Scene data: templates whose root is a BasePopup, and the canvas new popups go under.
    std::vector<engine::Prefab> popupTemplates;
    engine::Ref<engine::Canvas> canvas;

    engine::Canvas* GetCanvas();
    void SetCanvas(engine::Canvas* value) { canvas = value; }
    const std::vector<engine::Prefab>& PopupTemplates() const { return popupTemplates; }
    // The registered panels that are popups, in registry order; a fresh list at each call.
    std::vector<IPanel*> Popups() const;

    template <class T>
    T* Create(engine::Canvas* target = nullptr, const engine::Prefab* popupTemplate = nullptr) {
        const engine::Prefab* found = panels::FindTemplate<T>(popupTemplates, popupTemplate);
        if (!found || !found->Is<BasePopup>()) {
            engine::Log::Error(MissingTemplateText);
            return nullptr;
        }
        return dynamic_cast<T*>(panels::InstantiatePanel(*found, target ? target : GetCanvas()));
    }
    template <class T>
    T* Get() const {
        return panels::Newest<T>(Popups());
    }
    // A new popup of the type, appearing.
    template <class T>
    T* Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
        T* popup = Create<T>();
        if (popup) popup->Appear(delay, duration);
        return popup;
    }
    template <class T>
    void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
        if (T* popup = Get<T>()) popup->Disappear(delay, duration);
    }
    template <class T>
    bool IsVisible() const {
        T* popup = Get<T>();
        return popup && popup->IsVisible();
    }
    bool IsAnyVisible() const;
    void HideAll(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);

    void Initialize() override;
};

} // namespace templ
