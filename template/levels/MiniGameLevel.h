#pragma once

#include <vector>

#include "template/foundation/SceneReference.h"
#include "template/levels/BaseLevel.h"

namespace templ {

// The level asset of the step-based path: one scene holding several mini-games, played in the order of
// their ids.
class MiniGameLevel : public BaseLevel {
public:
    using BaseLevel::BaseLevel;

    // An integer value to distinguish between mini game level types.
    int MiniGameType() const { return miniGameType; }
    const SceneReference& MiniGameScene() const { return miniGameScene; }
    const std::vector<int>& MiniGameOrder() const { return miniGameOrder; }

    int miniGameType = 0;
    SceneReference miniGameScene;
    std::vector<int> miniGameOrder;
};

} // namespace templ
