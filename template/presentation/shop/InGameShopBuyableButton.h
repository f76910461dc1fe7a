#pragma once

#include <string>

#include "engine/core/Object.h"
#include "template/presentation/shop/InGameShopButtonBase.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace templ {

// An object bought with currency 0, or unlocked by a rewarded video while the player cannot afford it.
class InGameShopBuyableButton : public InGameShopButtonBase {
public:
    static constexpr const char* FreeText = "Free";

    // Scene data: the price badge, the video badge, the lock, and the price text (optional).
    engine::Ref<engine::GameObject> normalButton;
    engine::Ref<engine::GameObject> rewardedButton;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::Text> purchaseText;

    void Init(UpgradeableObject& object) override;
    void OnButtonSelected() override;

private:
    void HideBadges();
    void UnlockAndSelect();
};

} // namespace templ
