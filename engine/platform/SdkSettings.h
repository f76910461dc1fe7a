#pragma once

#include <filesystem>
#include <string>

#include "engine/runtime/Engine.h"

namespace engine {

// Settings shared by the simulated outside SDKs, one set per engine (a new Engine starts from these
// defaults). The game's command line fills them once the engine exists; tests set them directly.
// Services read them at the moment of each request, so a change applies to the next request.
//
// Keys and secrets hold the text "placeholder": no real key ever ships, and the simulations never
// log, record or keep them.
struct SdkSettings : EngineSubsystem {
    // Mediation ads.
    std::string adsSdkKey = "placeholder";
    // Whether the ad SDK reports, once ready, that the player must be asked for consent.
    bool adsAskForConsent = false;
    double adsInitSeconds = 0.5;
    double adsLoadSeconds = 0.8;
    double bannerRefreshSeconds = 30.0;
    float bannerHeight = 50.0f;
    double interstitialShowSeconds = 1.0;
    double rewardedShowSeconds = 2.0;

    // Pre-bid.
    double prebidSeconds = 0.3;

    // Remote configuration: a JSON object {key: value} read at each fetch; empty path = no values.
    std::filesystem::path remoteConfigFile;
    double remoteConfigSeconds = 0.3;

    // Push messaging.
    std::string pushToken = "placeholder";
    double pushTokenSeconds = 0.5;

    // Store rating prompt: how long the simulated player takes to answer a prompt.
    double ratingAnswerSeconds = 1.0;
};

} // namespace engine
