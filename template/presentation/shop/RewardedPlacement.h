#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace templ {

class InGameShopButtonBase;
struct UpgradeableObject;

namespace shop {
// "ingameshop_{0}_rewarded" with the object's id as it is.
std::string RewardedPlacement(const UpgradeableObject& object);
// Asks for the object's rewarded video; onRewarded runs only on success and only while the button lives.
void ShowRewardedFor(InGameShopButtonBase& button, const UpgradeableObject& object,
                     std::function<void()> onRewarded);
} // namespace shop

} // namespace templ
