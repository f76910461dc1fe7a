#pragma once

#include "framework/ads/MediationInterstitial.h"
#include "framework/testscene/AdTester.h"

namespace framework {

// An interstitial unit under test: one tap loads it and measures the load, the next tap shows it.
class InterstitialTester : public AdTester<MediationInterstitial> {
public:
    InterstitialTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView view);

    void FetchOrShow();
};

} // namespace framework
