#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/NamedObject.h"
#include "template/presentation/shop/UpgradeableObject.h"

namespace templ {

// A level's shop: a default object, buyable objects and rewarded objects. The level works on a clone,
// whose OnDataChanged tells the mini-game which object was chosen.
class InGameShopData : public engine::NamedObject {
public:
    InGameShopData() : engine::NamedObject("InGameShopData") {}

    std::string dataID;
    UpgradeableObject defaultObject;
    std::vector<UpgradeableObject> buyableObjects;
    std::vector<UpgradeableObject> rewardedObjects;
    // Not part of the asset's data: a clone starts without listeners.
    engine::Event<UpgradeableObject&> OnDataChanged;

    const std::string& DataID() const { return dataID; }
    UpgradeableObject& DefaultObject() { return defaultObject; }
    std::vector<UpgradeableObject>& BuyableObjects() { return buyableObjects; }
    std::vector<UpgradeableObject>& RewardedObjects() { return rewardedObjects; }

    // A copy of the asset's data, with a name of its own and no listeners.
    std::unique_ptr<InGameShopData> Clone() const;
};

} // namespace templ
