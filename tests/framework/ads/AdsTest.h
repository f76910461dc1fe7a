/*
 * Builds the ad service over simulated ad SDKs and steps engine frames, so that tests can follow
 * loading, showing and retrying in game time. A test may change units first, then calls Make for a
 * service that has not been started, or MakeReady for one that has been started and given time to
 * load. The wrappers and the service share the inherited analytics, and the service works through
 * raw pointers to wrappers that the fixture owns. Tests read the outcome from the SDK's call log,
 * the captured log lines and the recorded rating answers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedPrebidAds.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/ads/ExponentialBackoff.h"
#include "framework/ads/InterstitialAdDisplayConditions.h"
#include "framework/ads/MediationBanner.h"
#include "framework/ads/MediationHandler.h"
#include "framework/ads/MediationInterstitial.h"
#include "framework/ads/MediationRewarded.h"
#include "framework/analytics/AnalyticsTest.h"
#include "framework/rating/IRatingService.h"

// Remembers every decision the ad service reports.
class RecordingRating : public framework::IRatingService {
public:
    void OnReadyToShowRating(bool ready) override { answers.push_back(ready); }
    std::vector<bool> answers;
};

// The ad service with the plain wrappers over the shipped units, the router started, a back-off host
// in the scene and a fresh installation (no interstitial ever shown).
class AdsTest : public AnalyticsTest {
protected:
    AdsTest() {
        // The flag lives in the preferences, outside the fixture, so it is cleared here and again
        // in the destructor. Otherwise a test that ended an interstitial would make the next one
        // start as a returning installation.
        engine::Preferences::DeleteKey(
            framework::InterstitialAdDisplayConditions::IsFirstInterstitialDisplayedKey);
        engine::GameObject::Create("Backoff").AddComponent<framework::ExponentialBackoff>();
        zuvoLines =
            framework::ZuvoLog::OnLog().Subscribe([this](const std::string& tag, const std::string& message) {
                zuvo.push_back(tag + "|" + message);
            });
        // This is a copy: a test that edits units before Make changes what the wrappers load and
        // leaves settings as they were.
        units = settings.AdUnitDetails;
    }
    ~AdsTest() override {
        engine::Preferences::DeleteKey(
            framework::InterstitialAdDisplayConditions::IsFirstInterstitialDisplayedKey);
    }

    // Builds the wrappers (a kind with an empty unit gets none) and the service.
    void Make() {
        if (!units.BannerAdUnit.Value().empty())
            banner =
                std::make_unique<framework::MediationBanner>(analytics, units.BannerAdUnit.Value(), true);
        if (!units.InterstitialAdUnit.Value().empty())
            interstitial = std::make_unique<framework::MediationInterstitial>(
                analytics, units.InterstitialAdUnit.Value(), true);
        if (!units.RewardedVideoAdUnit.Value().empty())
            rewarded = std::make_unique<framework::MediationRewarded>(
                analytics, units.RewardedVideoAdUnit.Value(), true);
        service = std::make_unique<framework::MediationHandler>(
            settings, analytics, nullptr, &rating, units, banner.get(), interstitial.get(), rewarded.get());
    }
    // Made, started and ready, with loaded interstitial and rewarded ads.
    void MakeReady() {
        StartBackends();
        Make();
        // Init gets one second of frames before the game reports that it is ready, and six more
        // seconds then leave time for the loads to finish.
        service->Init([this] { ++initCallbacks; });
        engine.RunFor(1.0);
        service->GameReadyToStart().Forget();
        engine.RunFor(6.0);
    }

    static engine::SimulatedMediationAds& Ads() { return engine::Sdk::SimulatedAds(); }
    static engine::SdkSettings& SdkSettings() { return engine::Sdk::Settings(); }
    static size_t CallCount(const std::string& name) { return Ads().Calls().Of(name).size(); }
    std::string Unit(engine::AdFormat format) const {
        switch (format) {
        case engine::AdFormat::Banner:
            return units.BannerAdUnit.Value();
        case engine::AdFormat::Interstitial:
            return units.InterstitialAdUnit.Value();
        case engine::AdFormat::Rewarded:
            // Rewarded leaves the switch for the return below, which also gives the function a
            // result on the path after the switch.
            break;
        }
        return units.RewardedVideoAdUnit.Value();
    }
    // Steps frames for that long and gives the game times at which the SDK call count grew.
    std::vector<double> CallTimes(const std::string& name, double seconds) {
        std::vector<double> times;
        // Counting starts from the calls already made, so a request sent before this method is not
        // in the result.
        size_t seen = CallCount(name);
        double end = engine::Time::UnscaledElapsed() + seconds;
        while (engine::Time::UnscaledElapsed() < end) {
            engine.RunFrame();
            // One entry is added per new call, so two calls in the same frame give the same time
            // twice.
            for (size_t now = CallCount(name); seen < now; ++seen)
                times.push_back(engine::Time::Elapsed());
        }
        return times;
    }
    int ZuvoCount(const std::string& fragment) const {
        int n = 0;
        // A line counts once however often it holds the fragment. With the tag in front,
        // "Tag|text" matches just the messages of that tag that begin with the text.
        for (const std::string& line : zuvo)
            n += line.find(fragment) != std::string::npos;
        return n;
    }

    engine::LogCapture log;
    std::vector<std::string> zuvo; // "tag|message"
    // Declared after zuvo and so destroyed before it, because the callback writes into that
    // vector.
    engine::Subscription zuvoLines;
    RecordingRating rating;
    framework::AdUnitDetails units;
    std::unique_ptr<framework::MediationBanner> banner;
    std::unique_ptr<framework::MediationInterstitial> interstitial;
    std::unique_ptr<framework::MediationRewarded> rewarded;
    // Declared after the wrappers so that it is destroyed first, while the pointers it was given
    // still lead to live objects.
    std::unique_ptr<framework::MediationHandler> service;
    int initCallbacks = 0;
};
