#pragma once

#include "engine/scene/GameObject.h"
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"

namespace templ {

// Switches two groups of objects with the rewarded video's availability while it is enabled.
class RewardedAvailabilityChecker : public engine::Behaviour {
public:
    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> onRewardedObjects;
    std::vector<engine::Ref<engine::GameObject>> offRewardedObjects;

    void OnEnable() override;
    void OnDisable() override;
    void OnRewardedAvailabilityChanged(bool hasRewarded);

private:
    engine::Subscription availabilitySubscription;
};

} // namespace templ
