/*
 * Closes the popup through the ordinary disappear routine on a background tap, and schedules its
 * destruction once that routine completes.
 */
#include "template/presentation/panels/BasePopup.h"

#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"

namespace templ {

void BasePopup::Initialize() {
    if (backgroundButton) backgroundButton->onClick.Add(*this, [this] { OnBackgroundTap(); });
}

void BasePopup::OnBackgroundTap() {
    Disappear();
}

void BasePopup::PostDisappear() {
    engine::Destroy(GetGameObject(), DestroyDelay);
}

} // namespace templ
