/*
 * Decides what a tap on a buyable object does: an unlocked one is selected, an affordable one is
 * paid for and unlocked, and for the rest a rewarded video is asked for. The badges shown at Init
 * follow the same split.
 */
#include "template/presentation/shop/InGameShopBuyableButton.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "template/foundation/Zuvo.h"
#include "template/presentation/currency/CurrencyService.h"
#include "template/presentation/shop/RewardedPlacement.h"
#include "template/presentation/shop/UpgradeableObject.h"

namespace templ {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

void InGameShopBuyableButton::Init(UpgradeableObject& object) {
    InGameShopButtonBase::Init(object);
    const bool affordable = object.CanAfford();
    SetShown(rewardedButton, !affordable);
    SetShown(normalButton, affordable);
    // A price of 250 shows "250" and a price of 0 shows FreeText; the text is left alone when the
    // video badge is up instead.
    if (affordable && purchaseText)
        purchaseText->SetText(object.Price == 0 ? std::string(FreeText) : std::to_string(object.Price));
    // Comes last, since the lines above have just shown one of the badges.
    if (object.IsUnlocked()) HideBadges();
}

void InGameShopBuyableButton::HideBadges() {
    SetShown(normalButton, false);
    SetShown(rewardedButton, false);
    SetShown(lockIcon, false);
}

void InGameShopBuyableButton::UnlockAndSelect() {
    HideBadges();
    if (UpgradeableObject* object = GetUpgradeableObject()) object->Unlock();
    SetIsSelected(true);
    InGameShopButtonBase::OnButtonSelected();
}

void InGameShopBuyableButton::OnButtonSelected() {
    UpgradeableObject* object = GetUpgradeableObject();
    if (IsSelected() || !object) return;
    if (object->IsUnlocked()) {
        InGameShopButtonBase::OnButtonSelected();
        // Set after the base call, because the strip's listener clears the flag on its buttons,
        // this one included, during that call.
        SetIsSelected(true);
        return;
    }
    if (object->CanAfford()) {
        // Counted down on the counters over 1 s.
        CurrencyService* currencies = Zuvo::GetService<CurrencyService>();
        // With a balance of 120 and a price of 50 this leaves 70; CanAfford has just ruled out a
        // negative result.
        if (ZuvoCurrency* currency = currencies ? currencies->GetCurrency(0) : nullptr)
            currency->SetCurrency(currency->Currency() - object->Price, false);
        UnlockAndSelect();
        return;
    }
    shop::ShowRewardedFor(*this, *object, [this] {
        // The video's answer comes later, so the selection is checked again before anything is
        // unlocked.
        if (!IsSelected()) UnlockAndSelect();
    });
}

} // namespace templ
