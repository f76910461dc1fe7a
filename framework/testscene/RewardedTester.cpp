/*
 * Configures the shared tester for rewarded videos with their own log texts and SDK events, and
 * forwards each tap to FetchOrShowAd.
 */
#include "framework/testscene/RewardedTester.h"

#include "engine/platform/Sdk.h"

namespace framework {

// The failed event is bound here for the tester's lifetime, the loaded event on each tap.
RewardedTester::RewardedTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView testerView)
    : AdTester(analytics, std::move(adUnit), std::move(testerView),
               {"Rewarded", "Started fetching test rewarded ad", "Rewarded video load time is ",
                "Loading rewarded test video failed\n"},
               engine::Sdk::Ads().OnRewardedVideoFailedEvent) {}

void RewardedTester::FetchOrShow() {
    FetchOrShowAd("", engine::Sdk::Ads().OnRewardedVideoLoadedEvent);
}

} // namespace framework
