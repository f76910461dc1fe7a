#pragma once

#include "template/presentation/panels/TimedPanelExtension.h"

namespace templ {

// Fades the canvas group on its own object between two alphas.
class FadePanelExtension : public TimedPanelExtension {
public:
    float appearFade = 1.0f;
    float disappearFade = 0.0f;
    bool isVisibleAtStart = false;

    void Appear(std::optional<float> delay, std::optional<float> duration) override;
    void Disappear(std::optional<float> delay, std::optional<float> duration) override;

protected:
    void ApplyStartState() override;

private:
    TweenMaker FadeTo(float alpha);
};

} // namespace templ
