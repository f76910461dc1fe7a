#include "framework/testscene/BannerTester.h"

#include "engine/platform/IMediationAds.h"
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
    : MediationBanner(analytics, std::move(adUnit), false), view(std::move(testerView)) {
    failureListener = engine::Sdk::Ads().OnBannerFailedEvent.Subscribe(
        [this](const std::string& unit, const engine::AdError& error) {
            if (unit != AdUnit) return;
            view.Failed("Banner");
            DebugLog("Loading banner ad failed\n" + error.message);
        });
}

BannerTester::~BannerTester() = default;

std::shared_ptr<BannerTester> BannerTester::LastBanner() {
    return Last().lock();
}

void BannerTester::Fetch() {
    std::shared_ptr<BannerTester> last = LastBanner();
    if (last)
        last->Hide();
    else
        Hide();
    DebugLog("Started fetching banner test ad");
    view.StartLoading();
    loadListener = engine::Sdk::Ads().OnBannerLoadedEvent.Subscribe(
        [this](const std::string& unit, float) { RecordTime(unit); });
    Show();
    Last() = weak_from_this();
}

void BannerTester::RecordTime(const std::string& unit) {
    if (unit != AdUnit) return;
    DebugLog("Banner ad load time is " + view.Loaded(engine::Color::Green));
    loadListener = {};
}

void BannerTester::UnregisterEvents() {
    MediationBanner::UnregisterEvents();
    failureListener = {};
}

} // namespace framework
