#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"

namespace templ {

// Gives the canvas on its object the UI camera when it wakes: the camera service's when one is
// registered, else the camera of the object tagged "UICamera".
class CanvasCameraHandler : public engine::Behaviour {
public:
    void Awake() override;

private:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> uiCamera;
};

} // namespace templ
