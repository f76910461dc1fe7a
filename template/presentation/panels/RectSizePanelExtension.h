#pragma once

#include "template/presentation/panels/TimedPanelExtension.h"

namespace templ {

// Sizes its own rectangle as a square between two side lengths.
class RectSizePanelExtension : public TimedPanelExtension {
public:
    float appearSize = 512.0f;
    float disappearSize = 0.0f;
    bool isActiveAtStart = false;

    void Appear(std::optional<float> delay, std::optional<float> duration) override;
    void Disappear(std::optional<float> delay, std::optional<float> duration) override;

protected:
    // Through a zero-length tween, so the size arrives at the next tween step rather than at once.
    void ApplyStartState() override;

private:
    TweenMaker SizeTo(float side);
};

} // namespace templ
