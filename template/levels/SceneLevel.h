#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "template/foundation/SceneReference.h"
#include "template/levels/BaseLevel.h"
#include "template/levels/LevelPresentation.h"

namespace templ {

// The level asset of one mini-game: the level scene, the default hint text (empty: no hint), the shop
// data sets (set 0 is shown on start and used for the cosmetic prop) and whether the shop shows at once.
// Each mini-game derives its own level asset from it.
class SceneLevel : public BaseLevel {
public:
    using BaseLevel::BaseLevel;

    const SceneReference& Scene() const { return scene; }
    const std::string& DefaultTutorialText() const { return defaultTutorialText; }
    const std::vector<std::shared_ptr<ILevelShopData>>& InGameShopDataSet() const {
        return inGameShopDataSet;
    }
    bool ShowOnStart() const { return showOnStart; }

    SceneReference scene;
    std::string defaultTutorialText;
    std::vector<std::shared_ptr<ILevelShopData>> inGameShopDataSet;
    bool showOnStart = false;
};

} // namespace templ
