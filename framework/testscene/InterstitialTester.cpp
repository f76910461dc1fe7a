/*
 * Configures the shared tester for interstitials with its log texts and SDK events; whether a tap
 * loads or shows is left to FetchOrShowAd.
 */
#include "framework/testscene/InterstitialTester.h"

#include "engine/platform/Sdk.h"

namespace framework {

InterstitialTester::InterstitialTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView testerView)
    : AdTester(analytics, std::move(adUnit), std::move(testerView),
               {"Interstitial", "Started fetching test interstitial ad", "Interstitial ad test load time is ",
                "Loading interstitial video failed\n"},
               engine::Sdk::Ads().OnInterstitialFailedEvent) {}

// The loaded event is passed on each tap, while the failed event was given once, at construction.
void InterstitialTester::FetchOrShow() {
    FetchOrShowAd("test", engine::Sdk::Ads().OnInterstitialLoadedEvent);
}

} // namespace framework
