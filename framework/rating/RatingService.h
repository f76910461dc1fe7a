#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/di/InjectTraits.h"
#include "framework/rating/IRatingService.h"

namespace framework {

class ZuvoFrameworkSettings;

// Decides when to ask the player to rate the game, counting the moments at which an interstitial could
// have been shown. The first prompt comes at a free moment once the count reaches firstRatingThreshold;
// after that every appRaterMinimumNumberOfGamesPlayed counted moments. The prompt, its store link and
// its "Later" cooldown belong to the platform's store rating prompt, configured once by Initialize.
// Main thread only.
class RatingService : public IRatingService {
public:
    using Interfaces = engine::InterfaceList<IRatingService>;

    static constexpr const char* Tag = "ZaziVezov.Framework.RatingService";
    static constexpr const char* CheckCountKey = "RatingService.CheckCount";
    static constexpr const char* ShowCountKey = "RatingService.ShowCount";
    static constexpr const char* TestingPackage = "com.zazivezov.tormay";
    static constexpr double TestingLinkSeconds = 1.0;

    RatingService() = default;
    RatingService(const RatingService&) = delete;
    RatingService& operator=(const RatingService&) = delete;

    void Construct(ZuvoFrameworkSettings& settings);

    // Copies the rating settings (later remote changes wait for the next start) and, when rating is on,
    // configures the prompt component.
    void Initialize();
    // The ad service's report after each interstitial decision: isPlayerHappy when none was shown.
    void OnReadyToShowRating(bool isPlayerHappy) override;
    // Asks the component for its prompt (it applies its own cooldown and internet conditions) and
    // counts the player as prompted either way. Nothing while rating is off.
    void TryToShow();
    // The prompt now, whatever the component's conditions and the enabled switch; counters untouched.
    void ForceShow();
    // ForceShow with the testing package's store link, the configured link back a second later.
    void ForceShowTesting();

    bool IsEnabled() const { return isEnabled; }
    int MinimumGamesPlayed() const { return minimumGamesPlayed; }
    int FirstRatingThreshold() const { return firstRatingThreshold; }
    static int CheckToShowRatingCount();
    static int ShowCount();

private:
    static int NextCheckCount();
    static void SetCheckToShowRatingCount(int value);
    void LogCount(const std::string& message) const;

    ZuvoFrameworkSettings* settings = nullptr;
    bool isEnabled = false;
    int minimumGamesPlayed = 0;
    int firstRatingThreshold = 0;
    // The link restoration of ForceShowTesting checks it: the service may be gone by then.
    engine::LifeOwner life;
};

} // namespace framework
