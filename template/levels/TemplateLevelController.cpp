/*
 * Makes the current level's object from its prefab, holds on to it, and reports loading and
 * unloading to the level service.
 */
#include "template/levels/TemplateLevelController.h"

#include "engine/scene/Destroy.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/LevelService.h"

namespace templ {

void TemplateLevelController::LoadLevel() {
    TemplateLevel* level = CurrentLevel();
    // Without a level or a prefab nothing is made and LevelLoaded is not reported.
    if (!level || !level->ObjectTemplate()) return;
    currentLevelRef = &level->ObjectTemplate().Instantiate(&GetTransform());
    if (LevelService* levels = Zuvo::GetService<LevelService>())
        levels->LevelLoaded(level, currentLevelRef.Get());
}

void TemplateLevelController::UnloadLevel() {
    // An object already destroyed elsewhere reads as null here, so it is not destroyed twice.
    if (engine::GameObject* made = currentLevelRef.Get()) engine::Destroy(*made);
    currentLevelRef = nullptr;
    if (LevelService* levels = Zuvo::GetService<LevelService>()) levels->LevelUnLoaded(CurrentLevel());
}

} // namespace templ
