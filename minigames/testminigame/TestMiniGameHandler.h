#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/GameObject.h"
#include "minigames/testminigame/TestMiniGame.h"
#include "template/levels/BaseSceneLevelHandler.h"
#include "template/presentation/shop/UpgradeableObject.h"

namespace testminigame {

// Shows the in-game shop hook at work: places the chosen shop item's first model under defaultObject at
// every level start and on every later choice. It has no input and never completes the level by itself.
class TestMiniGameHandler : public templ::BaseSceneLevelHandler<TestMiniGame> {
public:
    // Scene data.
    engine::Ref<engine::GameObject> defaultObject;

    engine::GameObject* SpawnedObject() const { return spawnedObject.Get(); }
    // The shop's callback.
    void InGameShopTemplateTest(templ::UpgradeableObject& upgradeableObject);

protected:
    void LevelStarted() override;
    void LevelCompleted(bool isFail) override;
    void LevelHandlerDisabled() override;

private:
    engine::Ref<engine::GameObject> spawnedObject;
    std::vector<engine::Subscription> shopSubscriptions;
};

} // namespace testminigame
