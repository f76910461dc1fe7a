#pragma once

#include "engine/core/Subscription.h"
#include "framework/ads/MediationInterstitial.h"
#include "framework/testscene/AdTesterView.h"

namespace framework {

// An interstitial unit under test: one tap loads it and measures the load, the next tap shows it.
class InterstitialTester : public MediationInterstitial {
public:
    InterstitialTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView view);
    ~InterstitialTester() override;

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
