#pragma once

#include "engine/core/Object.h"
#include "template/presentation/panels/BasePanelExtension.h"

namespace engine {
class Image;
}

namespace templ {

// The loading cover: on disappear the loading image and its coloured copy grow forty-fold while the copy
// and then the background fade out, so the cover opens outwards; appear plays it back. The timeline is
// fixed: the call's delay and duration and the timing fields below are reported but not used.
class MaskFadePanelExtension : public BasePanelExtension {
public:
    engine::Ref<engine::Image> loadingImage;
    engine::Ref<engine::Image> coloredLoadingImage;
    engine::Ref<engine::Image> backgroundImage;
    float appearDelay = 0.0f;
    float disappearDelay = 0.3f;
    float appearDuration = 0.75f;
    float disappearDuration = 1.0f;

    float AppearDuration() const override { return appearDuration; }
    float DisappearDuration() const override { return disappearDuration; }
    float AppearDelay() const override { return appearDelay; }
    float DisappearDelay() const override { return disappearDelay; }
    void Appear(std::optional<float> delay, std::optional<float> duration) override;
    void Disappear(std::optional<float> delay, std::optional<float> duration) override;

protected:
    // The images' alphas are left as the scene data gives them.
    void ApplyStartState() override;
};

} // namespace templ
