/*
 * Counts rating opportunities in the stored preferences and requests the store prompt when enough
 * have passed. Construct must supply the settings before Initialize copies the switch and
 * thresholds; until then rating is off and reports are ignored. Each report takes one of two
 * paths, depending on whether a prompt was requested before. The counts live in preferences and
 * not in members, so they carry over between runs.
 */
#include "framework/rating/RatingService.h"

#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/platform/IStoreRatingPrompt.h"
#include "engine/platform/Sdk.h"
#include "engine/time/Timers.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

void RatingService::Construct(ZuvoFrameworkSettings& value) {
    settings = &value;
}

int RatingService::CheckToShowRatingCount() {
    return engine::Preferences::GetInt(CheckCountKey, 0);
}

void RatingService::SetCheckToShowRatingCount(int value) {
    engine::Preferences::SetInt(CheckCountKey, value);
}

int RatingService::ShowCount() {
    return engine::Preferences::GetInt(ShowCountKey, 0);
}

int RatingService::NextCheckCount() {
    // The stored count may be anything: it stays at the top instead of wrapping.
    const int count = CheckToShowRatingCount();
    return count == std::numeric_limits<int>::max() ? count : count + 1;
}

void RatingService::Initialize() {
    if (!settings) {
        ZuvoLog::LogE(Tag, "No framework settings: rating stays off");
        return;
    }
    isEnabled = settings->IsAppRaterEnabled();
    minimumGamesPlayed = settings->AppRaterMinimumNumberOfGamesPlayed();
    firstRatingThreshold = settings->FirstRatingThreshold();
    if (!isEnabled) return;

    engine::IStoreRatingPrompt& prompt = engine::Sdk::RatingPrompt();
    const engine::RatingStoreLink link =
        prompt.BuildStoreLink(settings->AppleStoreIdForRating(), engine::Application::Identifier());
    engine::RatingConditions conditions;
    // The launch, event and delay conditions are zero so that they add no waiting to the counting
    // done in OnReadyToShowRating. The connection and postpone conditions are left to the
    // component.
    conditions.minLaunchCount = 0;
    conditions.minCustomEventCount = 0;
    conditions.delayAfterInstallSeconds = 0;
    conditions.delayAfterLaunchSeconds = 0;
    conditions.requiresInternetConnection = true;
    conditions.postponeCooldownSeconds = settings->AppRaterPostponeCooldownInSeconds();
    const engine::RatingTexts texts{"Like the game?", "Would you like to rate us?", "Rate", "Later", ""};
    engine::RatingPromptSettings promptSettings;
    promptSettings.useIosNativeReview = true;
    prompt.Init(link, conditions, texts, promptSettings);
}

void RatingService::OnReadyToShowRating(bool isPlayerHappy) {
    if (!isEnabled) return;
    // Path before the first prompt. With a threshold of 3, reports one and two only count; the
    // third prompts if the player is happy. If not, the count stays at 3 and the next happy
    // report, at 4, prompts.
    if (ShowCount() == 0) {
        const int count = NextCheckCount();
        SetCheckToShowRatingCount(count);
        if (count >= firstRatingThreshold && isPlayerHappy) {
            SetCheckToShowRatingCount(0);
            TryToShow();
        }
        return;
    }
    // An interval of zero or less means no further prompts after the first, and the count is not
    // advanced.
    if (minimumGamesPlayed <= 0) {
        LogCount("Cant Show.");
        return;
    }
    const int count = NextCheckCount();
    SetCheckToShowRatingCount(count);
    // With an interval of 5, four reports only log. From the fifth on, the first happy report
    // prompts; unhappy ones keep the count growing, so the opportunity is postponed and not lost.
    if (count < minimumGamesPlayed) {
        LogCount("Cant Show.");
    } else if (isPlayerHappy) {
        // The reset precedes the prompt, so the count that TryToShow logs is already 0.
        SetCheckToShowRatingCount(0);
        TryToShow();
    } else {
        LogCount("Cant Show. Not Highscore nor level complete!");
    }
}

void RatingService::TryToShow() {
    if (!isEnabled) return;
    LogCount("Trying To Show Rating!");
    engine::Sdk::RatingPrompt().Show();
    // Used as a flag, not a tally: it stays at 1 however many prompts follow, and moves later
    // reports from the first threshold to the regular interval.
    engine::Preferences::SetInt(ShowCountKey, 1);
}

void RatingService::ForceShow() {
    engine::Sdk::RatingPrompt().ForceShow();
}

void RatingService::ForceShowTesting() {
    engine::IStoreRatingPrompt& prompt = engine::Sdk::RatingPrompt();
    const engine::RatingStoreLink remembered = prompt.StoreLink();
    prompt.SetStoreLink(prompt.BuildStoreLink(TestingPackage, TestingPackage));
    prompt.ForceShow();
    engine::Timers::CallLater(TestingLinkSeconds, [weak = life.Weak(), remembered] {
        if (engine::IsAlive(weak)) engine::Sdk::RatingPrompt().SetStoreLink(remembered);
    });
}

void RatingService::LogCount(const std::string& message) const {
    ZuvoLog::Log(Tag, "Rating Interval: " + std::to_string(minimumGamesPlayed) +
                          " - Current Count: " + std::to_string(CheckToShowRatingCount()) + " -- " + message);
}

} // namespace framework
