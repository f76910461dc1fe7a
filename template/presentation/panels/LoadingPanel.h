#pragma once

#include "engine/core/Object.h"
#include "template/presentation/panels/BasePanel.h"

namespace engine {
class Camera;
class Image;
} // namespace engine

namespace templ {

// Covers the screen while scenes load. Its look comes from the template settings each time it is
// enabled; its animation from a mask-fade extension. The optional camera is active exactly from the
// start of the appear routine to the end of the disappear routine.
class LoadingPanel : public BasePanel {
public:
    engine::Ref<engine::Image> loadingImage;
    engine::Ref<engine::Image> coloredLoadingImage;
    engine::Ref<engine::Camera> tempCamera;

    void OnEnable() override;

protected:
    void PreAppear() override;
    void PostDisappear() override;
};

} // namespace templ
