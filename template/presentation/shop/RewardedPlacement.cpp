/*
 * Names an object's rewarded placement and filters the video's answer before it reaches the
 * button.
 */
#include "template/presentation/shop/RewardedPlacement.h"

#include <utility>

#include "template/presentation/shop/InGameShopButtonBase.h"
#include "template/presentation/shop/ShopRewardedVideo.h"
#include "template/presentation/shop/UpgradeableObject.h"

namespace templ::shop {

// The id is not normalised as it is for save keys: "Red Ball" gives "ingameshop_Red
// Ball_rewarded".
std::string RewardedPlacement(const UpgradeableObject& object) {
    return "ingameshop_" + object.objectID + "_rewarded";
}

void ShowRewardedFor(InGameShopButtonBase& button, const UpgradeableObject& object,
                     std::function<void()> onRewarded) {
    // The answer may come after the button is destroyed, and the buttons' callbacks capture a bare
    // this, so they rely on this check.
    engine::Ref<InGameShopButtonBase> alive(button);
    ShopRewardedVideo::Show(RewardedPlacement(object),
                            [alive, onRewarded = std::move(onRewarded)](bool success) {
                                // An answer for a strip that has gone since is dropped.
                                if (!success || !alive || !alive->GetUpgradeableObject()) return;
                                onRewarded();
                            });
}

} // namespace templ::shop
