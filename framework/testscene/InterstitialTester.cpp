#include "framework/testscene/InterstitialTester.h"

#include "engine/platform/IMediationAds.h"
#include "engine/platform/Sdk.h"

namespace framework {

InterstitialTester::InterstitialTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView testerView)
    : MediationInterstitial(analytics, std::move(adUnit), false), view(std::move(testerView)) {
    failureListener = engine::Sdk::Ads().OnInterstitialFailedEvent.Subscribe(
        [this](const std::string& unit, const engine::AdError& error) {
            if (unit != AdUnit) return;
            view.Failed("Interstitial");
            DebugLog("Loading interstitial video failed\n" + error.message);
        });
}

InterstitialTester::~InterstitialTester() = default;

void InterstitialTester::FetchOrShow() {
    if (view.isLoadedTest) {
        view.isLoadedTest = false;
        Show("test");
        view.SetColour(engine::Color::Green);
        return;
    }
    DebugLog("Started fetching test interstitial ad");
    view.StartLoading();
    loadListener = engine::Sdk::Ads().OnInterstitialLoadedEvent.Subscribe(
        [this](const std::string& unit) { RecordTime(unit); });
    Fetch();
}

void InterstitialTester::RecordTime(const std::string& unit) {
    if (unit != AdUnit) return;
    DebugLog("Interstitial ad test load time is " + view.Loaded(engine::Color::Blue));
    loadListener = {};
}

void InterstitialTester::UnregisterEvents() {
    MediationInterstitial::UnregisterEvents();
    failureListener = {};
}

} // namespace framework
