#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "template/presentation/buttons/BaseToggleButton.h"

namespace templ {

// Opens and closes the settings group: the icon turns half a turn and the group's frame grows or
// shrinks. An opened group closes by itself after a while unless a click closes it first.
class ToggleSettingsButton : public BaseToggleButton {
public:
    // Scene data (scenes may still carry the icon under its old name "iconTransfrom").
    engine::Ref<engine::RectTransform> iconTransform;
    engine::Ref<engine::RectTransform> parentTransform;
    float animDuration = 0.3f;
    float autoCloseWaitTime = 5.0f;
    glm::vec2 minSize{128.0f, 128.0f};
    glm::vec2 maxSize{128.0f, 256.0f};

    void OpenSettings();
    void CloseSettings();
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    void Animate(float turnDegrees, const glm::vec2& size);
    engine::Routine CRAutoCloseSettings();

    engine::RoutineHandle autoClose;
};

} // namespace templ
