/*
 * Builds the ad test page from testAdUnits: Init adds a row per network, gathers the unit ids by
 * kind and then hands the three lists to the ads SDK. Each row button leads to a tester held in
 * one of the maps, which own the testers and so decide how long they live. Construct must have run
 * before Init, because AddRow dereferences the analytics pointer.
 */
#include "framework/testscene/PopupAdsTest.h"

#include "engine/platform/IMediationAds.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

namespace {

engine::Transform* Child(engine::GameObject& row, const std::string& path) {
    return row.GetTransform().Find(path);
}

template <class T>
T* ComponentAt(engine::GameObject& row, const std::string& path) {
    // A missing child and a missing component both come back as null, so callers need a single
    // check.
    engine::Transform* found = Child(row, path);
    return found ? found->GetGameObject().GetComponent<T>() : nullptr;
}

// The kind's button: not interactable without a unit for the running platform, otherwise bound to the
// tester stored under the network name (made on first use).
template <class Tester>
void Bind(engine::GameObject& row, const std::string& kind, const std::string& unit,
          const std::string& network, std::map<std::string, std::shared_ptr<Tester>>& testers,
          ZuvoAnalytics& analytics, void (Tester::*action)()) {
    auto* button = ComponentAt<engine::Button>(row, "Buttons/" + kind);
    if (!button) return;
    // Returning before the map lookup means a kind without a unit leaves no entry in testers.
    if (unit.empty()) {
        button->SetInteractable(false);
        return;
    }
    // The lookup inserts an empty pointer for a new name. For a name already present, the first
    // row's unit and view stay in use, so a tap on the second row reports on the first row's
    // button.
    std::shared_ptr<Tester>& tester = testers[network];
    if (!tester)
        tester = std::make_shared<Tester>(
            analytics, unit,
            AdTesterView{ComponentAt<engine::Text>(row, "Buttons/" + kind + "/Text"), button});
    // The click handler must not keep the tester alive: once Init clears the maps, a click on an
    // older row does nothing.
    std::weak_ptr<Tester> weak = tester;
    button->onClick.Add(*button, [weak, action] {
        if (auto t = weak.lock()) ((*t).*action)();
    });
}

} // namespace

void PopupAdsTest::Construct(ZuvoAnalytics& zuvoAnalyticsService) {
    analytics = &zuvoAnalyticsService;
}

void PopupAdsTest::Init() {
    PopupTestItem::Init();
    ZuvoLog::Log(Tag, "Start test ad networks initialization");
    // Dropping the old testers first makes each new row create its own instead of picking up one
    // tied to an earlier row's widgets.
    iTesters.clear();
    rTesters.clear();
    bTesters.clear();
    std::vector<std::string> banners, interstitials, rewarded;
    for (const TestAdUnits& units : testAdUnits) {
        AddRow(units);
        // The three lists grow together, so the same index in each belongs to the same network.
        banners.push_back(units.GetAdUnits().BannerAdUnit.Value());
        interstitials.push_back(units.GetAdUnits().InterstitialAdUnit.Value());
        rewarded.push_back(units.GetAdUnits().RewardedVideoAdUnit.Value());
    }
    auto& sdk = engine::Sdk::Ads();
    sdk.LoadRewardedPlugins(rewarded);
    sdk.LoadInterstitialPlugins(interstitials);
    sdk.LoadBannerPlugins(banners);
    ZuvoLog::Log(Tag, "Test ad networks initialization done");
}

void PopupAdsTest::AddRow(const TestAdUnits& units) {
    // Without a template no row or tester is made, yet Init still passes the units to the SDK.
    if (!adNetworkTemplate) return;
    engine::GameObject& row = adNetworkTemplate.Instantiate(adNetworkList.Get());
    if (auto* label = ComponentAt<engine::Text>(row, "Label")) label->SetText(units.networkName);
    const AdUnitDetails& details = units.GetAdUnits();
    Bind(row, "Banner", details.BannerAdUnit.Value(), units.networkName, bTesters, *analytics,
         &BannerTester::Fetch);
    Bind(row, "Interstitial", details.InterstitialAdUnit.Value(), units.networkName, iTesters, *analytics,
         &InterstitialTester::FetchOrShow);
    Bind(row, "Rewarded", details.RewardedVideoAdUnit.Value(), units.networkName, rTesters, *analytics,
         &RewardedTester::FetchOrShow);
}

} // namespace framework
