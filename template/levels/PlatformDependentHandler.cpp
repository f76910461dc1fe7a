/*
 * Sets its object active or inactive on waking; with neither platform ticked it goes inactive
 * everywhere.
 */
#include "template/levels/PlatformDependentHandler.h"

#include "engine/scene/GameObject.h"
#include "template/foundation/AppService.h"

namespace templ {

void PlatformDependentHandler::Awake() {
    GetGameObject().SetActive((AppService::iOS() && isIOS) || (AppService::Android() && isAndroid));
}

} // namespace templ
