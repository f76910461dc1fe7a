#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"
#include "template/presentation/panels/BasePanelExtension.h"

namespace templ {

// Scales its own rectangle between two local scales.
class ScalePanelExtension : public BasePanelExtension {
public:
    float appearDelay = 0.0f;
    float disappearDelay = 0.0f;
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    engine::Ease appearEase = engine::Ease::Linear;
    // Eases the whole disappear sequence, its pause included; the scale tween inside keeps the default.
    engine::Ease disappearEase = engine::Ease::Linear;
    glm::vec3 appearScale{1.0f, 1.0f, 1.0f};
    glm::vec3 disappearScale{0.0f, 0.0f, 0.0f};
    bool isVisibleAtStart = false;

    float AppearDuration() const override { return appearDuration; }
    float DisappearDuration() const override { return disappearDuration; }
    float AppearDelay() const override { return appearDelay; }
    float DisappearDelay() const override { return disappearDelay; }
    void Appear(std::optional<float> delay, std::optional<float> duration) override;
    void Disappear(std::optional<float> delay, std::optional<float> duration) override;

protected:
    void ApplyStartState() override;
};

} // namespace templ
