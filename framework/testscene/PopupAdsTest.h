#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "framework/testscene/BannerTester.h"
#include "framework/testscene/InterstitialTester.h"
#include "framework/testscene/PopupTestItem.h"
#include "framework/testscene/RewardedTester.h"
#include "framework/testscene/TestAdUnits.h"

namespace framework {

// One row per test network with a button per ad kind: load, measure and show each network's test units.
class PopupAdsTest : public engine::InjectableBehaviour<PopupAdsTest, PopupTestItem> {
public:
    static constexpr const char* Tag = "ZaziVezov.Framework.Popup.PopupAdsTest";

    void Construct(ZuvoAnalytics& analytics);

    std::vector<TestAdUnits> testAdUnits;
    // A row: child "Label" (text) and "Buttons" with "Banner", "Interstitial" and "Rewarded", each a
    // button with a child "Text".
    engine::Prefab adNetworkTemplate;
    engine::Ref<engine::Transform> adNetworkList;

    // By network name: rows that share a name share the testers of the first.
    std::map<std::string, std::shared_ptr<InterstitialTester>> iTesters;
    std::map<std::string, std::shared_ptr<RewardedTester>> rTesters;
    std::map<std::string, std::shared_ptr<BannerTester>> bTesters;

protected:
    void Init() override;

private:
    void AddRow(const TestAdUnits& units);

    ZuvoAnalytics* analytics = nullptr;
};

} // namespace framework
