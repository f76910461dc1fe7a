#include "template/levels/RetryButtonHandler.h"

#include "template/foundation/Zuvo.h"
#include "template/levels/SceneService.h"

namespace templ {

void RetryButtonHandler::OnRetryButtonClick() {
    if (isClicked) return;
    isClicked = true;
    if (SceneService* scenes = Zuvo::GetService<SceneService>()) scenes->LoadGameScene(true);
}

} // namespace templ
