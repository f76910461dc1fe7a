/*
 * Finds the on-screen hand when it is first asked for and turns the stored shadows flag into a
 * global quality setting.
 */
#include "template/presentation/marketing/MarketingService.h"

#include "engine/scene/GameObject.h"
#include "template/presentation/marketing/FingerController.h"

namespace templ {

FingerController* MarketingService::Finger() {
    if (!fingerController) fingerController = GetGameObject().GetComponentInChildren<FingerController>(true);
    return fingerController.Get();
}

void MarketingService::SetIsShadowsActive(bool value) {
    isShadowsActive = value;
    ToggleShadows();
}

// Applies the flag without flipping it, so repeated calls change nothing.
void MarketingService::ToggleShadows() {
    engine::QualitySettings::SetShadows(isShadowsActive ? currentShadowQuality
                                                        : engine::ShadowQuality::Disable);
}

void MarketingService::Initialize() {
    ToggleShadows();
}

} // namespace templ
