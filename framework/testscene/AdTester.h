#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/platform/IMediationAds.h"
#include "framework/ads/BannerAd.h"
#include "framework/ads/RewardedVideoAd.h"
#include "framework/ads/ZuvoInterstitialAd.h"
#include "framework/testscene/AdTesterView.h"

namespace framework {

inline const std::string& UnitOf(const BannerAd& ad) {
    return ad.AdUnit;
}
inline const std::string& UnitOf(const ZuvoInterstitialAd& ad) {
    return ad.AdUnit;
}
inline const std::string& UnitOf(const RewardedVideoAd& ad) {
    return ad.AdUnit();
}

// Base of the ad testers: a plain mediation wrapper of one kind (without auto-fetch) that measures its
// loads on its button and frees the button when a load fails. Only the SDK notices of its own unit count.
template <class Wrapper>
class AdTester : public Wrapper {
public:
    const AdTesterView& View() const { return view; }

protected:
    // The kind's texts: the button label after a failure, and the wrapper's log lines.
    struct Texts {
        std::string kind;
        std::string fetching;
        std::string loadTime; // followed by the time
        std::string failed;   // followed by the SDK's error
    };

    AdTester(ZuvoAnalytics& analytics, std::string adUnit, AdTesterView testerView, Texts kindTexts,
             engine::Event<const std::string&, const engine::AdError&>& failedEvent)
        : Wrapper(analytics, std::move(adUnit), false), view(std::move(testerView)),
          texts(std::move(kindTexts)) {
        failureListener =
            failedEvent.Subscribe([this](const std::string& unit, const engine::AdError& error) {
                if (unit != UnitOf(*this)) return;
                view.Failed(texts.kind);
                this->DebugLog(texts.failed + error.message);
            });
    }

    // Starts the clock; the next loaded notice of this unit stops it, once.
    template <class... Args>
    void StartLoading(engine::Event<const std::string&, Args...>& loadedEvent, engine::Color loadedColour) {
        this->DebugLog(texts.fetching);
        view.StartLoading();
        loadListener = loadedEvent.Subscribe([this, loadedColour](const std::string& unit, Args...) {
            if (unit != UnitOf(*this)) return;
            this->DebugLog(texts.loadTime + view.Loaded(loadedColour));
            loadListener = {};
        });
    }

    // A loaded full-screen ad shows on the tap after its load; otherwise the tap loads one.
    template <class... Args>
    void FetchOrShowAd(const std::string& placement,
                       engine::Event<const std::string&, Args...>& loadedEvent) {
        if (view.isLoadedTest) {
            view.isLoadedTest = false;
            this->Show(placement);
            view.SetColour(engine::Color::Green);
            return;
        }
        StartLoading(loadedEvent, engine::Color::Blue);
        this->Fetch();
    }

    void UnregisterEvents() override {
        Wrapper::UnregisterEvents();
        failureListener = {};
    }

    AdTesterView view;

private:
    Texts texts;
    engine::Subscription loadListener;
    engine::Subscription failureListener;
};

} // namespace framework
