#pragma once

#include <memory>

#include "framework/ads/MediationBanner.h"
#include "framework/testscene/AdTester.h"

namespace framework {

// A banner unit under test: a tap hides the banner shown last, shows this one and measures its load.
class BannerTester : public AdTester<MediationBanner>, public std::enable_shared_from_this<BannerTester> {
public:
    BannerTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView view);

    void Fetch();

    // The tester whose banner was shown last, while it lives (it goes with its page).
    static std::shared_ptr<BannerTester> LastBanner();
};

} // namespace framework
