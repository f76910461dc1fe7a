/*
 * Keeps three ad counters in the preference store and condenses them into one small number. The
 * object itself holds only the weights; counts are read from the store on every access and start
 * at 0. CalculateConversionValue also reports its result to event analytics, so calling it has an
 * effect beyond the return value.
 */
#include "framework/analytics/ConversionValueHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Preferences.h"
#include "framework/analytics/EventAnalyticsWrapper.h"

namespace framework {

namespace {

// Stores an absolute value, so a caller that counts up must read the old count first.
void WriteThrough(const char* key, int value) {
    engine::Preferences::SetInt(key, value);
    engine::Preferences::Save();
}

} // namespace

int ConversionValueHandler::BannerCount() const {
    return engine::Preferences::GetInt(BannerCountKey, 0);
}

void ConversionValueHandler::SetBannerCount(int value) {
    WriteThrough(BannerCountKey, value);
}

int ConversionValueHandler::InterstitialCount() const {
    return engine::Preferences::GetInt(InterstitialCountKey, 0);
}

void ConversionValueHandler::SetInterstitialCount(int value) {
    WriteThrough(InterstitialCountKey, value);
}

int ConversionValueHandler::RewardedCount() const {
    return engine::Preferences::GetInt(RewardedCountKey, 0);
}

void ConversionValueHandler::SetRewardedCount(int value) {
    WriteThrough(RewardedCountKey, value);
}

int ConversionValueHandler::CalculateConversionValue() {
    // Single precision on purpose: the value must match what the attribution side computes.
    float weighted = interstitialECPM * static_cast<float>(InterstitialCount()) +
                     bannerECPM * static_cast<float>(BannerCount()) +
                     rewardedECPM * static_cast<float>(RewardedCount());
    // With the default weights, 10 banners, 2 interstitials and 1 rewarded video weigh 10 + 40 +
    // 30 = 80, which gives 4. A weight of 50 gives 2.5 and rounds to 2.
    float rounded = std::nearbyint(generalMultiplier * weighted); // the default mode: half to even
    // Clamped before the conversion, so huge counts cannot overflow the int.
    if (!(rounded > 0.0f)) rounded = 0.0f;
    // 100 rewarded videos alone give 150 and end up as 63.
    int value = static_cast<int>(std::min(rounded, static_cast<float>(MaxConversionValue)));
    EventAnalyticsWrapper::SetUserProperty("conversion_value", std::to_string(value));
    return value;
}

} // namespace framework
