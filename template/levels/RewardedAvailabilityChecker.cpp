/*
 * Shows one group of objects while a rewarded video is available and the other while it is not.
 * Empty entries are skipped, and an object listed in both groups follows the second.
 */
#include "template/levels/RewardedAvailabilityChecker.h"

#include "engine/scene/GameObject.h"
#include "framework/startup/ZuvoFramework.h"
#include "template/levels/RewardedVideos.h"

namespace templ {

void RewardedAvailabilityChecker::OnEnable() {
    // The current state is applied by hand, as the subscription only brings changes from here on.
    OnRewardedAvailabilityChanged(RewardedVideos::Has());
    availabilitySubscription = framework::ZuvoFramework::OnRewardedAvailabilityChanged().Subscribe(
        *this, [this](bool hasRewarded) { OnRewardedAvailabilityChanged(hasRewarded); });
}

void RewardedAvailabilityChecker::OnDisable() {
    availabilitySubscription.Reset();
}

void RewardedAvailabilityChecker::OnRewardedAvailabilityChanged(bool hasRewarded) {
    for (const auto& object : onRewardedObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(hasRewarded);
    for (const auto& object : offRewardedObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(!hasRewarded);
}

} // namespace templ
