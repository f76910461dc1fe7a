#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Object.h"

namespace engine {

// Where the prompt's "Rate" button leads, per platform.
struct RatingStoreLink {
    std::string android;
    std::string ios;

    const std::string& ForPlatform(RuntimePlatform platform) const {
        return platform == RuntimePlatform::IPhonePlayer ? ios : android;
    }
};

// When a prompt asked for with Show may appear.
struct RatingConditions {
    int minLaunchCount = 0;
    int minCustomEventCount = 0;
    double delayAfterInstallSeconds = 0;
    double delayAfterLaunchSeconds = 0;
    bool requiresInternetConnection = true;
    // After the player chose "Later", no prompt for this long.
    double postponeCooldownSeconds = 86400;
};

struct RatingTexts {
    std::string title;
    std::string message;
    std::string rateButton;
    std::string postponeButton;
    std::string rejectButton; // empty: no such button
};

struct RatingPromptSettings {
    // On iOS the system's own review dialog replaces the texts.
    bool useIosNativeReview = false;
};

enum class RatingChoice { Rate, Postpone, Reject };

enum class RatingPromptEvent { Shown, Rated, Postponed, Rejected };

// Draws the prompt in place of the component's own dialog. The component gives it a dismiss callback
// once, then calls Show for each prompt; the adapter reports the player's choice through the callback.
class IRatingAlertAdapter {
public:
    virtual ~IRatingAlertAdapter() = default;
    virtual void SetDismissCallback(std::function<void(RatingChoice)> onDismiss) = 0;
    virtual void Show(const RatingTexts& texts) = 0;
    virtual void Dismiss() = 0;
    virtual void OnPromptEvent(RatingPromptEvent event) = 0;
};

// The store rating prompt component: one per process, configured once, then asked to show.
class IStoreRatingPrompt {
public:
    virtual ~IStoreRatingPrompt() = default;

    // Android: the store page of the package; iOS: the page of the store id.
    virtual RatingStoreLink BuildStoreLink(const std::string& appleStoreId,
                                           const std::string& androidPackage) const = 0;
    virtual void Init(const RatingStoreLink& link, const RatingConditions& conditions,
                      const RatingTexts& texts, const RatingPromptSettings& settings) = 0;
    virtual bool IsInitialized() const = 0;
    virtual RatingStoreLink StoreLink() const = 0;
    virtual void SetStoreLink(const RatingStoreLink& link) = 0;
    // Shows the prompt when the conditions allow; true when it appeared.
    virtual bool Show() = 0;
    // Shows the prompt now, whatever the conditions (also before Init).
    virtual void ForceShow() = 0;
    // Counts toward RatingConditions::minCustomEventCount.
    virtual void LogCustomEvent() = 0;
    // The adapter draws every later prompt; lifetime, when given, ends its use once it reads dead.
    // A null adapter brings the component's own dialog back.
    virtual void SetAlertAdapter(IRatingAlertAdapter* adapter, WeakLife lifetime = {}) = 0;
};

} // namespace engine
