#pragma once

#include "engine/core/Event.h"

namespace templ {

// What the step-based controller hears from its level handler, whatever its level type.
class IMiniGameLevelHandlerBase {
public:
    virtual ~IMiniGameLevelHandlerBase() = default;
    virtual engine::Event<int>& OnLevelStart() = 0;                  // level number
    virtual engine::Event<int, int>& OnMiniGameStart() = 0;          // mini-game id, index
    virtual engine::Event<int>& OnStepStart() = 0;                   // step index
    virtual engine::Event<int, bool>& OnStepComplete() = 0;          // step index, failed
    virtual engine::Event<int, int, bool>& OnMiniGameComplete() = 0; // mini-game id, index, failed
    virtual engine::Event<int, bool>& OnLevelComplete() = 0;         // level number, failed
};

// The level handler of a step-based level of type T.
template <class T>
class IMiniGameLevelHandler : public IMiniGameLevelHandlerBase {
public:
    virtual void Init(T* level) = 0;
};

} // namespace templ
