#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "template/foundation/BaseService.h"
#include "template/levels/DynamicLevelSetup.h"
#include "template/levels/ILevelController.h"
#include "template/levels/ILevelService.h"

namespace templ {

// Decides which level is played and hands it to its one level controller. Keeps the saved 0-based
// number of the current level, takes the active level set from the dynamic level setup with the
// framework's level-set text, and maps the number to a level: through the whole set first, then through
// blocks of the repeatable levels in an order fixed by the block number. Lives in the game scene, so the
// choice runs again at every game-scene load.
class LevelService : public BaseService<LevelService>, public ILevelService {
public:
    static constexpr bool kOnePerObject = true;

    // Scene data.
    engine::Ref<DynamicLevelSetup> dynamicLevelSetup;

    ILevelController* CurrentLevelController() const;
    ILevel* CurrentLevel() const override { return currentLevel.Get(); }
    bool IsLevelReady() const override { return isLevelReady; }
    const LevelSetData* CurrentLevelSet() override;
    int CurrentLevelNumber() const override { return currentLevelNumber; }
    void SetCurrentLevelNumber(int value) override { currentLevelNumber = value; }

    std::string SaveKeyPrefix() const override { return "Zuvo.LevelService."; }
    std::vector<SavedAs> SavedFields() override { return {{"CurrentLevelNumber", currentLevelNumber}}; }
    void Initialize() override;
    void DeInitialize() override;

    void SetLevel() override;
    void SetController() override;
    void LoadLevel() override;
    void UnloadLevel() override;
    void SetLevelIndex(int levelIndex) override { currentLevelNumber = levelIndex; }
    // An id that is not in the set keeps the number, with a warning.
    void SetLevelId(const std::string& levelId) override;

    // The first controller whose exact class is T, or null.
    template <class T>
    T* GetController() const {
        for (const auto& controller : levelControllers)
            if (controller.owner && typeid(*controller.owner.Get()) == typeid(T))
                return static_cast<T*>(controller.controller);
        return nullptr;
    }
    template <class T>
    void LevelLoaded(T* level, engine::Object* levelRef) {
        if (OnLevelLoaded.HasListeners()) OnLevelLoaded.Invoke(level, levelRef);
    }
    template <class T>
    void LevelUnLoaded(T* level) {
        if (OnLevelUnLoaded.HasListeners()) OnLevelUnLoaded.Invoke(level);
    }

private:
    struct ControllerEntry {
        engine::Ref<engine::Component> owner;
        ILevelController* controller = nullptr;
    };
    const LevelSetData* GetActiveLevelSet();

    engine::Ref<engine::Component> currentLevelControllerOwner;
    ILevelController* currentLevelController = nullptr;
    engine::Ref<BaseLevel> currentLevel;
    bool isLevelReady = false;
    // The set belongs to an asset; it is read only while that asset lives.
    const LevelSetData* currentLevelSet = nullptr;
    engine::Ref<engine::Object> currentLevelSetOwner;
    std::int32_t currentLevelNumber = 0;
    std::vector<ControllerEntry> levelControllers;
};

} // namespace templ
