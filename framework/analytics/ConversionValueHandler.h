#pragma once

namespace framework {

// Persistent counts of banner loads, interstitials shown and rewarded videos completed, and the
// conversion value made of them. Each count write is saved to the preference store at once.
class ConversionValueHandler {
public:
    static constexpr const char* BannerCountKey = "Framework.Analytics.BannerCountKey";
    static constexpr const char* InterstitialCountKey = "Framework.Analytics.InterstitialCountKey";
    static constexpr const char* RewardedCountKey = "Framework.Analytics.RewardedCountKey";
    static constexpr int MaxConversionValue = 63;

    int BannerCount() const;
    void SetBannerCount(int value);
    int InterstitialCount() const;
    void SetInterstitialCount(int value);
    int RewardedCount() const;
    void SetRewardedCount(int value);

    // The weighted sum rounded half to even in single precision, clamped to 0..63; also sent as the
    // event-analytics user property "conversion_value".
    int CalculateConversionValue();

    float bannerECPM = 1.0f;
    float interstitialECPM = 20.0f;
    float rewardedECPM = 30.0f;
    float generalMultiplier = 0.05f;
};

} // namespace framework
