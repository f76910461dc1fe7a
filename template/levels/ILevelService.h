#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "template/levels/ILevel.h"
#include "template/levels/LevelSetData.h"

namespace templ {

// The level service as controllers and menus see it. The typed members (GetController<T>,
// LevelLoaded<T>, LevelUnLoaded<T>) are on LevelService itself.
class ILevelService {
public:
    virtual ~ILevelService() = default;
    virtual const LevelSetData* CurrentLevelSet() = 0;
    virtual int CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(int value) = 0;
    virtual ILevel* CurrentLevel() const = 0;
    virtual bool IsLevelReady() const = 0;
    virtual void SetLevelIndex(int levelIndex) = 0;
    virtual void SetLevelId(const std::string& levelId) = 0;
    virtual void SetLevel() = 0;
    virtual void SetController() = 0;
    virtual void LoadLevel() = 0;
    virtual void UnloadLevel() = 0;

    // (level, what stands for it: its scene or its object).
    engine::Event<ILevel*, engine::Object*> OnLevelLoaded;
    engine::Event<ILevel*> OnLevelUnLoaded;
};

} // namespace templ
