/*
 * Binds three buttons to a data set's objects and keeps one choice among them. A button's
 * OnSelected leads to SetButtonsToDefault, which resets the strip, records the new object and
 * reports it through the data set. The buttons and this strip hold raw pointers into the data
 * set's vectors, so those must not be resized while the strip is in use.
 */
#include "template/presentation/shop/InGameShopHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "template/presentation/shop/InGameShopButtonBase.h"
#include "template/presentation/shop/InGameShopData.h"

namespace templ {

void InGameShopHandler::SetButtons(InGameShopData& data) {
    // Wired after the buttons are set up, so an object already active shows selected without a pass.
    Unwire();
    inGameShop = &data;
    upgradeableObject = nullptr;
    UpgradeableObject* objects[3] = {
        &data.DefaultObject(),
        data.BuyableObjects().empty() ? nullptr : &data.BuyableObjects().front(),
        data.RewardedObjects().empty() ? nullptr : &data.RewardedObjects().front(),
    };
    static const char* const kinds[3] = {"default", "buyable", "rewarded"};
    for (size_t i = 0; i < 3; ++i) {
        // A short button list gives null here, so the loop warns instead of reading past its end.
        InGameShopButtonBase* button = i < buttons.size() ? buttons[i].Get() : nullptr;
        if (!button) {
            engine::Log::Warning(std::string("The shop strip has no ") + kinds[i] + " button.", this);
            continue;
        }
        if (!objects[i]) {
            engine::Log::Warning("Shop data " + data.DataID() + " has no " + kinds[i] + " object.", this);
            button->GetGameObject().SetActive(false);
            continue;
        }
        button->SetData(&data);
        button->Init(*objects[i]);
    }
    for (auto& button : buttons)
        if (button) button->OnSelected.Add(this, &InGameShopHandler::SetButtonsToDefault);
}

// Resets the selected button too; its own OnButtonSelected activates it again once this returns.
// OnDataChanged listeners therefore run while the chosen object's active flag is still cleared.
void InGameShopHandler::SetButtonsToDefault(InGameShopButtonBase& selected) {
    for (auto& button : buttons)
        if (button && button->GetUpgradeableObject()) button->SetDefault();
    UpgradeableObject* chosen = selected.GetUpgradeableObject();
    // Choosing the same object again resets the buttons but sends no second event.
    if (!chosen || chosen == ChosenObject()) return;
    upgradeableObject = chosen;
    if (InGameShopData* data = inGameShop.Get()) data->OnDataChanged.Invoke(*chosen);
}

void InGameShopHandler::Unwire() {
    // Also run at the start of SetButtons, so setting up the strip twice does not leave a listener
    // registered twice.
    for (auto& button : buttons)
        if (button) button->OnSelected.Remove(this, &InGameShopHandler::SetButtonsToDefault);
}

void InGameShopHandler::OnDisable() {
    Unwire();
}

void InGameShopHandler::OnDestroy() {
    Unwire();
}

} // namespace templ
