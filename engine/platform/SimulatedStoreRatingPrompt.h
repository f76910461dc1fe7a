#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/IStoreRatingPrompt.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The store rating prompt as it behaves here: nothing is drawn (unless an alert adapter draws it) and no
// store opens; every prompt is kept in Shown(). Without an adapter the simulated player answers after
// SdkSettings::ratingAnswerSeconds with the scripted choice, "Later" by default. The iOS system review
// dialog gives no answer. "Rate" records the store page it would open.
class SimulatedStoreRatingPrompt final : public IStoreRatingPrompt, public EngineSubsystem {
public:
    ~SimulatedStoreRatingPrompt() override;

    RatingStoreLink BuildStoreLink(const std::string& appleStoreId,
                                   const std::string& androidPackage) const override;
    void Init(const RatingStoreLink& link, const RatingConditions& conditions, const RatingTexts& texts,
              const RatingPromptSettings& settings) override;
    bool IsInitialized() const override { return initialized; }
    RatingStoreLink StoreLink() const override { return link; }
    void SetStoreLink(const RatingStoreLink& value) override;
    bool Show() override;
    void ForceShow() override;
    void LogCustomEvent() override;
    void SetAlertAdapter(IRatingAlertAdapter* adapter, WeakLife lifetime = {}) override;

    struct ShownPrompt {
        RatingTexts texts;
        std::string storeUrl; // the running platform's link
        bool forced = false;
        bool nativeReview = false;
    };
    const std::vector<ShownPrompt>& Shown() const { return shown; }
    // The simulated player's next answers; an empty one answers nothing.
    void ScriptChoice(std::optional<RatingChoice> choice) { choices.push_back(choice); }
    const RatingConditions& Conditions() const { return conditions; }
    const RatingTexts& Texts() const { return texts; }
    const RatingPromptSettings& PromptSettings() const { return settings; }
    const SdkCallLog& Calls() const { return calls; }

private:
    void Present(bool forced);
    void OnChoice(RatingChoice choice);
    IRatingAlertAdapter* LiveAdapter() const;

    LifeOwner life;
    SdkCallLog calls{"ratingPrompt"};
    bool initialized = false;
    RatingStoreLink link;
    RatingConditions conditions;
    RatingTexts texts;
    RatingPromptSettings settings;
    int customEvents = 0;
    bool rated = false;
    bool rejected = false;
    std::optional<double> postponedAt; // unscaled seconds
    std::vector<ShownPrompt> shown;
    std::deque<std::optional<RatingChoice>> choices;
    IRatingAlertAdapter* adapter = nullptr;
    WeakLife adapterLife;
    bool adapterBound = false;
};

} // namespace engine
