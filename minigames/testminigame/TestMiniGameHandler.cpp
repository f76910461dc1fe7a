/*
 * Keeps one prop in step with the shop. Starting the level subscribes to the first shop data set,
 * and each change it reports replaces the prop under defaultObject. Disabling the handler drops
 * the subscription.
 */
#include "minigames/testminigame/TestMiniGameHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"

namespace testminigame {

void TestMiniGameHandler::LevelStarted() {
    BaseSceneLevelHandler::LevelStarted();
    engine::Log::Debug("Test mini game started", this);
    // The empty test must come first, as it guards the access to element 0.
    if (CurrentInGameShopDataSet().empty() || !CurrentInGameShopDataSet()[0]) {
        engine::Log::Warning("The test level has no in-game shop data; nothing is placed.", this);
        return;
    }
    shopSubscriptions.push_back(CurrentInGameShopDataSet()[0]->OnDataChanged.Subscribe(
        *this, [this](templ::UpgradeableObject& item) { InGameShopTemplateTest(item); }));
}

void TestMiniGameHandler::LevelCompleted(bool isFail) {
    BaseSceneLevelHandler::LevelCompleted(isFail);
    engine::Log::Debug("Test mini game completed", this);
}

void TestMiniGameHandler::LevelHandlerDisabled() {
    shopSubscriptions.clear();
}

void TestMiniGameHandler::InGameShopTemplateTest(templ::UpgradeableObject& upgradeableObject) {
    if (engine::GameObject* spawned = spawnedObject.Get()) engine::Destroy(*spawned);
    // Cleared before the early return below, so SpawnedObject does not report the old prop when
    // the new item has no model.
    spawnedObject = nullptr;
    if (upgradeableObject.objectTemplates.empty()) {
        engine::Log::Warning("Shop item " + upgradeableObject.objectID + " has no model to place.", this);
        return;
    }
    // Without a spot the prop is still created, just with no parent.
    engine::GameObject* parent = defaultObject.Get();
    spawnedObject =
        &upgradeableObject.objectTemplates.front().Instantiate(parent ? &parent->GetTransform() : nullptr);
}

} // namespace testminigame
