/*
 * Answers whether an interstitial fits now, from time stamps and a game count that the event
 * methods update. A stored flag picks between two sets of limits: one for the first interstitial
 * of the installation, one for those after it. The flag outlives the run, while the stamps and the
 * count start afresh with each object.
 */
#include "framework/ads/InterstitialAdDisplayConditions.h"

#include "engine/core/Culture.h"
#include "engine/core/Preferences.h"
#include "engine/time/Time.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

namespace {

std::string F(float value) {
    return engine::Format::Float(value);
}
std::string D(float value) {
    return engine::Format::Double(static_cast<double>(value));
}
std::string I(int value) {
    return engine::Format::Int(value);
}
// A time still at -1 was never stamped in this run: nothing was shown, so nothing holds the next one back.
bool HasPassed(float limit, float lastTime, float now) {
    return lastTime < 0.0f || limit <= now - lastTime;
}
void Log(const std::string& text) {
    ZuvoLog::Log(InterstitialAdDisplayConditions::TAG, text);
}

} // namespace

InterstitialAdDisplayConditions::InterstitialAdDisplayConditions(const ZuvoFrameworkSettings& settings)
    : _zuvoFrameworkSettings(settings) {}

float InterstitialAdDisplayConditions::Now() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

bool InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed() {
    return engine::Preferences::GetInt(IsFirstInterstitialDisplayedKey, 0) != 0;
}

void InterstitialAdDisplayConditions::SetIsFirstInterstitialDisplayed(bool) {
    engine::Preferences::SetInt(IsFirstInterstitialDisplayedKey, 1);
}

// Changes no state, so asking does not use up a turn; only the ad's end, reported through
// InterstitialDisplayed, restarts the pacing.
bool InterstitialAdDisplayConditions::AreConditionsMet() const {
    const ZuvoFrameworkSettings& s = _zuvoFrameworkSettings;
    const float frequency = s.InterstitialFrequency();
    const float rewardedDelay = s.DelayBetweenRewardedVideoAndInterstitial();
    const int maxGames = s.MaxGameCountForInterstitial();
    const float firstTime = s.TimeBeforeFirstInterstitial();
    const int firstLevels = s.LevelsBeforeFirstInterstitial();
    const int games = gamesPlayedSinceLastInterstitial;

    if (IsFirstInterstitialDisplayed()) {
        // For logging only. With a stamp still at -1 the printed figure is one second more than
        // the running time, while HasPassed treats that stamp as no limit.
        const float sinceInterstitial = Now() - lastInterstitialTime;
        const float sinceRewarded = Now() - lastRewardedVideoTime;
        Log("Time since last interstitial ad : " + F(sinceInterstitial) + "s / " + D(frequency) + "s");
        Log("Time since last rewarded video ad : " + F(sinceRewarded) + "s / " + D(rewardedDelay) + "s");
        Log("Games played since last interstitial ad : " + I(games) + " / " + I(maxGames));
        if (HasPassed(frequency, lastInterstitialTime, Now())) {
            Log("Time since last interstitial is OK to display a new one.");
            // The game count can stand in for the rewarded delay but not for the frequency above.
            // Take frequency 60, rewarded delay 90, 3 games at most and both stamps at 100: at 170
            // the frequency has passed, the rewarded delay has not, so 3 games allow the ad and 2
            // do not.
            if (HasPassed(rewardedDelay, lastRewardedVideoTime, Now()) || games >= maxGames) {
                Log("Time since last rewarded video or Games played since last interstitial is OK to display "
                    "an interstitial.");
                return true;
            }
            Log("A rewarded video was played recently...");
        }
        Log("Conditions are not met, not showing an interstitial.");
        return false;
    }

    const float now = Now();
    // Both limits must be reached: with 120 s and 3 levels, 200 s and 2 games still refuse. The
    // frequency and the maximum game count play no part before the first interstitial.
    if (now < firstTime || games < firstLevels) {
        Log("Not showing interstitial (only played " + F(now) + "s / " + D(firstTime) +
            "s and at level: " + I(games) + " / " + I(firstLevels) + "before first interstitial).");
        return false;
    }
    // Here the games played cannot make up for a recent rewarded video.
    if (!HasPassed(rewardedDelay, lastRewardedVideoTime, Now())) {
        Log("First interstitial is skipped. Player watched a Rewarded.");
        return false;
    }
    Log("Showing first interstitial after " + F(Now()) + "s / " + D(firstTime) + "s");
    return true;
}

// AdService calls this from the wrapper's completion event, so the frequency is counted from the
// end of the ad, not from its start.
void InterstitialAdDisplayConditions::InterstitialDisplayed() {
    SetIsFirstInterstitialDisplayed(true);
    gamesPlayedSinceLastInterstitial = 0;
    lastInterstitialTime = Now();
}

void InterstitialAdDisplayConditions::RewardedVideoDisplayed(bool completed) {
    // An unfinished video leaves the stamps alone and delays nothing.
    if (!completed) return;
    Log("Rewarded Videos Delay Fullscreen is enabled. Delaying the next interstitial by " +
        D(_zuvoFrameworkSettings.DelayBetweenRewardedVideoAndInterstitial()) + "...");
    lastRewardedVideoTime = Now();
    // Stamped too, so the full frequency must pass again after a rewarded video, even if the
    // rewarded delay is shorter. The game count is kept.
    lastInterstitialTime = Now();
}

// The count serves both as levels before the first interstitial and as games since the last one.
void InterstitialAdDisplayConditions::GamePlayed() {
    gamesPlayedSinceLastInterstitial += 1;
    _levelCondition.EndTime = engine::DateTime::UtcNow();
}

// Starting a game does not count it; the level times are recorded but not used by
// AreConditionsMet.
void InterstitialAdDisplayConditions::GameStarted() {
    _levelCondition.StartTime = engine::DateTime::UtcNow();
}

std::string InterstitialAdDisplayConditions::ToString() const {
    const ZuvoFrameworkSettings& s = _zuvoFrameworkSettings;
    return "Interstitial display conditions = " + D(s.TimeBeforeFirstInterstitial()) +
           "s before the first interstitial, " + D(s.InterstitialFrequency()) + "s OR " +
           I(s.MaxGameCountForInterstitial()) + " max games between two interstitial ads.";
}

} // namespace framework
