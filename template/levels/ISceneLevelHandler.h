#pragma once

#include "engine/core/Event.h"

namespace templ {

// What a scene-level controller holds of any handler, whatever its level type.
class ISceneLevelHandlerBase {
public:
    virtual ~ISceneLevelHandlerBase() = default;
    // (level number).
    virtual engine::Event<int>& OnLevelStart() = 0;
    // (level number, isFail).
    virtual engine::Event<int, bool>& OnLevelComplete() = 0;
};

// The handler of a level scene, for the level asset type T.
template <class T>
class ISceneLevelHandler : public ISceneLevelHandlerBase {
public:
    virtual void Init(T* level) = 0;
};

} // namespace templ
