#pragma once

#include "engine/scene/GameObject.h"
#include "template/levels/BaseLevelController.h"
#include "template/levels/TemplateLevel.h"

namespace templ {

// Makes the level's object under the controller instead of loading a scene.
class TemplateLevelController : public BaseLevelController<TemplateLevel> {
public:
    void LoadLevel() override;
    void UnloadLevel() override;
    engine::GameObject* CurrentLevelRef() const { return currentLevelRef.Get(); }

private:
    engine::Ref<engine::GameObject> currentLevelRef;
};

} // namespace templ
