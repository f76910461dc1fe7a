#pragma once

#include "engine/core/Object.h"
#include "template/presentation/shop/InGameShopButtonBase.h"

namespace engine {
class GameObject;
} // namespace engine

namespace templ {

// An object unlocked by a rewarded video.
class InGameShopRewardedButton : public InGameShopButtonBase {
public:
    // Scene data.
    engine::Ref<engine::GameObject> rewardedButton;
    engine::Ref<engine::GameObject> lockIcon;

    void Init(UpgradeableObject& object) override;
    void OnButtonSelected() override;

private:
    void HideBadges();
};

} // namespace templ
