#include "framework/testscene/RewardedTester.h"

#include "engine/platform/IMediationAds.h"
#include "engine/platform/Sdk.h"

namespace framework {

RewardedTester::RewardedTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView testerView)
    : MediationRewarded(analytics, std::move(adUnit), false), view(std::move(testerView)) {
    failureListener = engine::Sdk::Ads().OnRewardedVideoFailedEvent.Subscribe(
        [this](const std::string& unit, const engine::AdError& error) {
            if (unit != AdUnit()) return;
            view.Failed("Rewarded");
            DebugLog("Loading rewarded test video failed\n" + error.message);
        });
}

RewardedTester::~RewardedTester() = default;

void RewardedTester::FetchOrShow() {
    if (view.isLoadedTest) {
        view.isLoadedTest = false;
        Show("");
        view.SetColour(engine::Color::Green);
        return;
    }
    DebugLog("Started fetching test rewarded ad");
    view.StartLoading();
    loadListener = engine::Sdk::Ads().OnRewardedVideoLoadedEvent.Subscribe(
        [this](const std::string& unit) { RecordTime(unit); });
    Fetch();
}

void RewardedTester::RecordTime(const std::string& unit) {
    if (unit != AdUnit()) return;
    DebugLog("Rewarded video load time is " + view.Loaded(engine::Color::Blue));
    loadListener = {};
}

void RewardedTester::UnregisterEvents() {
    MediationRewarded::UnregisterEvents();
    failureListener = {};
}

} // namespace framework
