#pragma once

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "template/foundation/BaseService.h"
#include "template/presentation/panels/BaseFeedback.h"
#include "template/presentation/panels/IFeedback.h"
#include "template/presentation/panels/PanelRegistry.h"

namespace templ {

// Makes feedback pop-ins from its templates; every Show makes a new one, which closes and destroys
// itself.
class FeedbackService : public BaseService<FeedbackService> {
public:
    static constexpr bool kOnePerObject = true;

    static constexpr const char* MissingTemplateText = "Feedback template is missing!";

    // Scene data: templates whose root is a BaseFeedback, and the canvas new pop-ins go under.
    std::vector<engine::Prefab> feedbackTemplates;
    engine::Ref<engine::Canvas> canvas;

    engine::Canvas* GetCanvas();
    void SetCanvas(engine::Canvas* value) { canvas = value; }
    const std::vector<engine::Prefab>& FeedbackTemplates() const { return feedbackTemplates; }
    // The registered panels that are pop-ins, in registry order; a fresh list at each call.
    std::vector<IPanel*> Feedbacks() const;

    // Under the given canvas, else this service's, else the panel service's.
    template <class T>
    T* Create(engine::Canvas* target = nullptr, const engine::Prefab* feedbackTemplate = nullptr) {
        const engine::Prefab* found = panels::FindTemplate<T>(feedbackTemplates, feedbackTemplate);
        if (!found || !found->Is<BaseFeedback>()) {
            engine::Log::Error(MissingTemplateText);
            return nullptr;
        }
        return dynamic_cast<T*>(panels::InstantiatePanel(*found, target ? target : FallbackCanvas()));
    }
    template <class T>
    T* Get() const {
        return panels::Newest<T>(Feedbacks());
    }
    // A new pop-in of the type with its defaults, appearing.
    template <class T>
    T* Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
        T* feedback = Create<T>();
        if (feedback) feedback->Appear(delay, duration);
        return feedback;
    }
    template <class T>
    void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
        if (T* feedback = Get<T>()) feedback->Disappear(delay, duration);
    }

    void Initialize() override;

private:
    engine::Canvas* FallbackCanvas();
};

} // namespace templ
