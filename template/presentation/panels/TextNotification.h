#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/time/Routine.h"
#include "template/presentation/panels/BasePanel.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine

namespace templ {

// A notice that fits its box to its text, shows itself, and closes at the next touch anywhere (or, with
// autoDismiss, by itself after a time); it destroys itself once it has disappeared.
class TextNotification : public BasePanel {
public:
    // Scene data: the box carries a canvas group that hides it until it is sized.
    engine::Ref<engine::RectTransform> popupContainer;
    engine::Ref<engine::Text> label;
    glm::vec2 padding{25.0f, 25.0f};
    glm::vec2 minimumSize{128.0f, 128.0f};
    bool autoDismiss = false;
    float autoDismissTime = 4.0f;
    engine::Ref<engine::RectTransform> popupRT;

    void InitializeNotification(const std::string& content, engine::RectTransform& parent,
                                std::optional<glm::vec2> position = std::nullopt);

    void OnDestroy() override;

protected:
    void PreAppear() override;
    void PostAppear() override;
    void PostDisappear() override;

private:
    // Sizes the box once the frame's layout has given the label its size, then shows it.
    engine::Routine ResizePopup(engine::Ref<engine::CanvasGroup> cg);
    void DestroyOnTap();
    void AutoDismiss();

    engine::Subscription fingerDown;
};

} // namespace templ
