#pragma once

#include "engine/tween/Ease.h"
#include "template/presentation/panels/BasePanelExtension.h"

namespace templ {

// Sizes its own rectangle as a square between two side lengths.
class RectSizePanelExtension : public BasePanelExtension {
public:
    float appearDelay = 0.0f;
    float disappearDelay = 0.0f;
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    engine::Ease appearEase = engine::Ease::Linear;
    engine::Ease disappearEase = engine::Ease::Linear;
    float appearSize = 512.0f;
    float disappearSize = 0.0f;
    bool isActiveAtStart = false;

    float AppearDuration() const override { return appearDuration; }
    float DisappearDuration() const override { return disappearDuration; }
    float AppearDelay() const override { return appearDelay; }
    float DisappearDelay() const override { return disappearDelay; }
    void Appear(std::optional<float> delay, std::optional<float> duration) override;
    void Disappear(std::optional<float> delay, std::optional<float> duration) override;

protected:
    // Through a zero-length tween, so the size arrives at the next tween step rather than at once.
    void ApplyStartState() override;

private:
    void Play(bool appearing, std::optional<float> delay, std::optional<float> duration);
};

} // namespace templ
