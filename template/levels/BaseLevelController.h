#pragma once

#include <typeindex>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "template/levels/ILevelController.h"

namespace templ {

// A level controller for the level asset type T.
template <class T>
class BaseLevelController : public engine::Behaviour, public ILevelController {
public:
    T* CurrentLevel() const { return currentLevel.Get(); }
    void SetCurrentLevel(T* level) { currentLevel = level; }

    std::type_index LevelType() const override { return typeid(T); }
    // A level of another type leaves the controller without one.
    void Initialize(ILevel* level) override { currentLevel = dynamic_cast<T*>(level); }

private:
    engine::Ref<T> currentLevel;
};

} // namespace templ
