#pragma once

#include "framework/ads/MediationRewarded.h"
#include "framework/testscene/AdTester.h"

namespace framework {

// A rewarded unit under test: one tap loads it and measures the load, the next tap shows it.
class RewardedTester : public AdTester<MediationRewarded> {
public:
    RewardedTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView view);

    void FetchOrShow();
};

} // namespace framework
