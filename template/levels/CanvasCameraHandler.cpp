/*
 * Resolves a canvas and a camera once, on waking, and joins them; without a canvas it does
 * nothing.
 */
#include "template/levels/CanvasCameraHandler.h"

#include "template/foundation/Zuvo.h"
#include "template/levels/CameraService.h"

namespace templ {

void CanvasCameraHandler::Awake() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    if (CameraService* cameras = Zuvo::GetService<CameraService>()) {
        canvas->SetWorldCamera(cameras->UICamera());
        return;
    }
    // A camera that is already set skips the search; if none is found, the canvas is given null.
    if (!uiCamera)
        if (engine::GameObject* go = engine::GameObject::FindWithTag("UICamera"))
            uiCamera = go->GetComponent<engine::Camera>();
    canvas->SetWorldCamera(uiCamera.Get());
}

} // namespace templ
