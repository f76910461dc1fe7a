#pragma once

#include "engine/core/Subscription.h"
#include "framework/ads/MediationRewarded.h"
#include "framework/testscene/AdTesterView.h"

namespace framework {

// A rewarded unit under test: one tap loads it and measures the load, the next tap shows it.
class RewardedTester : public MediationRewarded {
public:
    RewardedTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView view);
    ~RewardedTester() override;

    void FetchOrShow();
    const AdTesterView& View() const { return view; }

protected:
    void UnregisterEvents() override;

private:
    void RecordTime(const std::string& unit);

    AdTesterView view;
    engine::Subscription loadListener;
    engine::Subscription failureListener;
};

} // namespace framework
