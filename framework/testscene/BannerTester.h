#pragma once

#include <memory>

#include "engine/core/Subscription.h"
#include "framework/ads/MediationBanner.h"
#include "framework/testscene/AdTesterView.h"

namespace framework {

// A banner unit under test: a tap hides the banner shown last, shows this one and measures its load.
class BannerTester : public MediationBanner, public std::enable_shared_from_this<BannerTester> {
public:
    BannerTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView view);
    ~BannerTester() override;

    void Fetch();
    const AdTesterView& View() const { return view; }

    // The tester whose banner was shown last, while it lives (it goes with its page).
    static std::shared_ptr<BannerTester> LastBanner();

protected:
    void UnregisterEvents() override;

private:
    void RecordTime(const std::string& unit);

    AdTesterView view;
    engine::Subscription loadListener;
    engine::Subscription failureListener;
};

} // namespace framework
