#pragma once

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "template/foundation/BaseService.h"
#include "template/presentation/panels/PanelRegistry.h"
#include "template/presentation/tutorials/BaseHandTutorial.h"
#include "template/presentation/tutorials/IHandTutorial.h"

namespace templ {

// Makes hints from its templates: each Create gives a new hint with its defaults set, for the caller to
// configure and show; a hidden hint destroys itself.
class TutorialService : public BaseService<TutorialService> {
public:
    static constexpr bool kOnePerObject = true;

    static constexpr const char* MissingTemplateText =
        "Hand tutorial template can't be found in TutorialService's handTutorialTemplates list! Please add "
        "it "
        "to the list.";

    // Scene data: templates whose root is a BaseHandTutorial, and the canvas new hints go under.
    std::vector<engine::Prefab> handTutorialTemplates;
    engine::Ref<engine::Canvas> canvas;

    engine::Canvas* GetCanvas();
    void SetCanvas(engine::Canvas* value) { canvas = value; }
    const std::vector<engine::Prefab>& HandTutorialTemplates() const { return handTutorialTemplates; }

    // The first template that is a T (or the given one), under the given canvas, else this service's,
    // else the panel service's; null without a template.
    template <class T>
    T* Create(engine::Canvas* target = nullptr, const engine::Prefab* handTutorialTemplate = nullptr) {
        const engine::Prefab* found = panels::FindTemplate<T>(handTutorialTemplates, handTutorialTemplate);
        if (!found || !found->Is<BaseHandTutorial>()) {
            engine::Log::Error(MissingTemplateText);
            return nullptr;
        }
        IPanel* made = panels::InstantiatePanel(*found, target ? target : FallbackCanvas());
        return dynamic_cast<T*>(made ? dynamic_cast<IHandTutorial*>(made) : nullptr);
    }

    void Initialize() override;

private:
    engine::Canvas* FallbackCanvas();
    // The live hints the panel service knows.
    std::vector<IPanel*> HandTutorials() const;
};

} // namespace templ
