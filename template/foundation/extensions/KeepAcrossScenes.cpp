/*
 * Registers the owning object with the scene manager as soon as Awake runs.
 */
#include "template/foundation/extensions/KeepAcrossScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace templ {

void KeepAcrossScenes::Awake() {
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

} // namespace templ
