#pragma once

#include <typeindex>

#include "template/levels/ILevel.h"

namespace templ {

// Turns the chosen level into something playable.
class ILevelController {
public:
    virtual ~ILevelController() = default;
    // The level asset type the controller handles.
    virtual std::type_index LevelType() const = 0;
    virtual void Initialize(ILevel* level) = 0;
    virtual void LoadLevel() = 0;
    virtual void UnloadLevel() = 0;
};

} // namespace templ
