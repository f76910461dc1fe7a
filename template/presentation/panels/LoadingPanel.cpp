/*
 * Dresses the loading cover from the template settings and switches its optional camera on before
 * it appears and off after it has disappeared.
 */
#include "template/presentation/panels/LoadingPanel.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/Zuvo.h"
#include "template/foundation/ZuvoSettings.h"

namespace templ {

void LoadingPanel::OnEnable() {
    BasePanel::OnEnable();
    ZuvoSettings* settings = Zuvo::Settings();
    if (!settings) return;
    if (loadingImage) loadingImage->SetSprite(settings->LoadingSprite());
    if (coloredLoadingImage) {
        // The coloured copy reads its sprite back from the plain image, so that image must be set
        // first; without a plain image the copy's sprite is cleared.
        coloredLoadingImage->SetSprite(loadingImage ? loadingImage->GetSprite() : nullptr);
        coloredLoadingImage->SetColor(settings->LoadingColor());
    }
}

void LoadingPanel::PreAppear() {
    GetTransform().SetAsLastSibling();
    if (tempCamera) tempCamera->GetGameObject().SetActive(true);
}

void LoadingPanel::PostDisappear() {
    if (tempCamera) tempCamera->GetGameObject().SetActive(false);
}

} // namespace templ
