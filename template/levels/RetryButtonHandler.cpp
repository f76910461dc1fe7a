/*
 * Asks for one game scene reload and ignores clicks after the first.
 */
#include "template/levels/RetryButtonHandler.h"

#include "template/levels/SceneService.h"

namespace templ {

void RetryButtonHandler::OnRetryButtonClick() {
    if (isClicked) return;
    isClicked = true;
    SceneService::ReloadGameScene();
}

} // namespace templ
