#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace templ {

class InGameShopButtonBase;
class InGameShopData;
struct UpgradeableObject;

// The shop strip: three buttons (default, first buyable, first rewarded object) of which exactly the
// chosen object's is selected; a new choice goes to the data set's OnDataChanged.
class InGameShopHandler : public engine::Behaviour {
public:
    // Scene data: 0 the default button, 1 the buyable one, 2 the rewarded one.
    std::vector<engine::Ref<InGameShopButtonBase>> buttons;

    // A strip with fewer buttons, or a data set with no buyable or rewarded object, sets up what it has
    // and says what is missing.
    void SetButtons(InGameShopData& inGameShop);
    InGameShopData* GetInGameShop() const { return inGameShop.Get(); }
    // The object last chosen through this strip, null at first.
    UpgradeableObject* ChosenObject() const { return inGameShop ? upgradeableObject : nullptr; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetButtonsToDefault(InGameShopButtonBase& button);
    void Unwire();

    engine::Ref<InGameShopData> inGameShop;
    UpgradeableObject* upgradeableObject = nullptr;
};

} // namespace templ
