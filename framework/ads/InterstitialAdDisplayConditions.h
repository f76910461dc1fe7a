#pragma once

#include <string>

#include "engine/core/DateTime.h"

namespace framework {

class ZuvoFrameworkSettings;

// Decides whether an interstitial may be shown now: paced by time and by games played, the first one of
// an installation held back, and none shortly after a rewarded video. The limits are read from the
// settings at every call.
class InterstitialAdDisplayConditions {
public:
    static constexpr const char* TAG = "AdDisplayConditions";
    static constexpr const char* IsFirstInterstitialDisplayedKey =
        "ZaziVezov.Framework.AdDisplaymentConditions.IsFirstInterstitialDisplayed";

    struct LevelCondition {
        engine::DateTime StartTime;
        engine::DateTime EndTime;
    };

    explicit InterstitialAdDisplayConditions(const ZuvoFrameworkSettings& settings);

    bool AreConditionsMet() const;
    void InterstitialDisplayed();
    void RewardedVideoDisplayed(bool completed);
    void GamePlayed();
    void GameStarted();
    std::string ToString() const;

    // Installation-wide: true once an interstitial has ended on this device. Setting it always stores 1.
    static bool IsFirstInterstitialDisplayed();
    static void SetIsFirstInterstitialDisplayed(bool value);

    int GamesPlayedSinceLastInterstitial() const { return gamesPlayedSinceLastInterstitial; }
    float LastInterstitialTime() const { return lastInterstitialTime; }
    float LastRewardedVideoTime() const { return lastRewardedVideoTime; }
    const LevelCondition& Level() const { return _levelCondition; }

private:
    // The time base: unscaled seconds since the application started.
    static float Now();

    int gamesPlayedSinceLastInterstitial = 0;
    float lastInterstitialTime = -1.0f;
    float lastRewardedVideoTime = -1.0f;
    LevelCondition _levelCondition;
    const ZuvoFrameworkSettings& _zuvoFrameworkSettings;
};

} // namespace framework
