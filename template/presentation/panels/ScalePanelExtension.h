#pragma once

#include <glm/glm.hpp>

#include "template/presentation/panels/TimedPanelExtension.h"

namespace templ {

// Scales its own rectangle between two local scales. Its disappear ease lies over the whole sequence,
// pause included, while the scale tween inside keeps the library's default.
class ScalePanelExtension : public TimedPanelExtension {
public:
    glm::vec3 appearScale{1.0f, 1.0f, 1.0f};
    glm::vec3 disappearScale{0.0f, 0.0f, 0.0f};
    bool isVisibleAtStart = false;

    void Appear(std::optional<float> delay, std::optional<float> duration) override;
    void Disappear(std::optional<float> delay, std::optional<float> duration) override;

protected:
    void ApplyStartState() override;

private:
    TweenMaker ScaleTo(const glm::vec3& scale);
};

} // namespace templ
