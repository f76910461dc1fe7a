/*
 * Selects an unlocked object at once, and a locked one only after its rewarded video has
 * succeeded.
 */
#include "template/presentation/shop/InGameShopRewardedButton.h"

#include "engine/scene/GameObject.h"
#include "template/presentation/shop/RewardedPlacement.h"
#include "template/presentation/shop/UpgradeableObject.h"

namespace templ {

void InGameShopRewardedButton::Init(UpgradeableObject& object) {
    // For an active object the base calls this class's OnButtonSelected, so an unlocked one is
    // selected without a video.
    InGameShopButtonBase::Init(object);
    if (object.IsUnlocked()) HideBadges();
}

void InGameShopRewardedButton::HideBadges() {
    if (rewardedButton) rewardedButton->SetActive(false);
    if (lockIcon) lockIcon->SetActive(false);
}

void InGameShopRewardedButton::OnButtonSelected() {
    UpgradeableObject* object = GetUpgradeableObject();
    if (IsSelected() || !object) return;
    if (object->IsUnlocked()) {
        InGameShopButtonBase::OnButtonSelected();
        return;
    }
    shop::ShowRewardedFor(*this, *object, [this] {
        // Checked when the answer arrives, since the button may have been selected while the video
        // was running.
        if (IsSelected()) return;
        HideBadges();
        if (UpgradeableObject* unlocked = GetUpgradeableObject()) unlocked->Unlock();
        SetIsSelected(true);
        InGameShopButtonBase::OnButtonSelected();
    });
}

} // namespace templ
