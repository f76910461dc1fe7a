/*
 * Keeps test banners from piling up: a fetch first hides the banner remembered from an earlier
 * fetch, then times and shows its own.
 */
#include "framework/testscene/BannerTester.h"

#include "engine/platform/Sdk.h"

namespace framework {

namespace {

// Weak: the tester goes with its page, while the last banner is remembered across pages.
std::weak_ptr<BannerTester>& Last() {
    static std::weak_ptr<BannerTester> last;
    return last;
}

} // namespace

BannerTester::BannerTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView testerView)
    : AdTester(analytics, std::move(adUnit), std::move(testerView),
               {"Banner", "Started fetching banner test ad", "Banner ad load time is ",
                "Loading banner ad failed\n"},
               engine::Sdk::Ads().OnBannerFailedEvent) {}

std::shared_ptr<BannerTester> BannerTester::LastBanner() {
    return Last().lock();
}

void BannerTester::Fetch() {
    // With no remembered tester alive, this one hides through its own object instead.
    if (std::shared_ptr<BannerTester> last = LastBanner())
        last->Hide();
    else
        Hide();
    StartLoading(engine::Sdk::Ads().OnBannerLoadedEvent, engine::Color::Green);
    Show();
    // Recorded last, so the lookup above still finds the previous tester. It needs a shared_ptr
    // owner, or the stored pointer is empty.
    Last() = weak_from_this();
}

} // namespace framework
