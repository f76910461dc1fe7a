#pragma once

#include <string>
#include <utility>
#include <vector>

#include "template/foundation/SceneReference.h"
#include "template/levels/BaseLevel.h"
#include "template/presentation/shop/InGameShopData.h"

namespace templ {

// The level asset of one mini-game: the level scene, the default hint text (empty: no hint), the shop
// data sets (set 0 is shown on start and used for the cosmetic prop) and whether the shop shows at once.
// Each mini-game derives its own level asset from it.
class SceneLevel : public BaseLevel {
public:
    using BaseLevel::BaseLevel;

    const SceneReference& Scene() const { return scene; }
    const std::string& DefaultTutorialText() const { return defaultTutorialText; }
    const std::vector<engine::Ref<InGameShopData>>& InGameShopDataSet() const { return inGameShopDataSet; }
    bool ShowOnStart() const { return showOnStart; }

    SceneReference scene;
    std::string defaultTutorialText;
    std::vector<engine::Ref<InGameShopData>> inGameShopDataSet;
    bool showOnStart = false;
};

} // namespace templ
