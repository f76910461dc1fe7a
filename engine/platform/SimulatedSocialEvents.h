#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/ISocialEvents.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedAnswer.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The social app-events SDK as it behaves here: Init answers after AnalyticsSdkSettings::socialInitSeconds
// and succeeds; events are recorded as outside calls ("social") once it is initialised, and dropped with
// a warning before.
class SimulatedSocialEvents final : public ISocialEvents, public EngineSubsystem {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete = {},
              std::function<void(bool isGameShown)> onVisibilityChanged = {}) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                     const AnalyticsParameters& parameters = {}) override;

    // --- Scripting ---
    // Answers of the next Init calls: Fail or Cancel complete without initialising; Never never completes.
    ScriptedAnswers& InitAnswers() { return initAnswers; }
    // The SDK covers the game (false) or hands it back (true): the visibility callback of the last Init
    // runs on the next frame.
    void SetGameShown(bool isGameShown);

    // --- What happened ---
    // "Init", "InitComplete" {initialized}, "ActivateApp", "LogAppEvent" {name, valueToSum?, parameters};
    // calls dropped before initialisation carry {"dropped": true}.
    const SdkCallLog& Calls() const { return calls; }

private:
    LifeOwner life;
    SdkCallLog calls{"social"};
    ScriptedAnswers initAnswers;
    std::function<void(bool)> visibilityChanged;
    bool initialized = false;
};

} // namespace engine
