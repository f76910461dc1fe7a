/*
 * Plays a mini-game's steps one at a time. Init gathers the child steps, Activate starts the
 * first, and each step's OnStepComplete leads through OnStepCompleted and StepCompleteOperations
 * to the next step or to the end of the mini-game. Init has to run before Activate, because it
 * fills the step list and its count. A failed step raises OnStepComplete but not
 * OnMiniGameComplete, so the owner must react to the former.
 */
#include "template/levels/BaseMiniGameHandler.h"

#include "engine/core/Log.h"
#include "engine/render/VirtualCamera.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/BaseStepHandler.h"
#include "template/levels/StepAds.h"

namespace templ {

engine::VirtualCamera* BaseMiniGameHandler::GetVirtualCamera() const {
    if (BaseStepHandler* step = currentStep.Get())
        if (engine::VirtualCamera* camera = step->VirtualCamera()) return camera;
    return virtualCamera.Get();
}

BaseStepHandler* BaseMiniGameHandler::CurrentStep() const {
    return currentStep.Get();
}

void BaseMiniGameHandler::Init(engine::Behaviour& owner) {
    levelHandler = &owner;
    if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->SetEnabled(false);
    FetchSteps();
}

void BaseMiniGameHandler::Activate() {
    MiniGameStarted();
}

void BaseMiniGameHandler::MiniGameStarted() {
    stepIndex = 0;
    if (stepCountInMiniGame == 0) {
        engine::Log::Warning(
            "Mini game " + std::to_string(miniGameId) + " has no steps; it completes at once.", this);
        MiniGameCompleted(false);
        return;
    }
    StartNextStep();
}

void BaseMiniGameHandler::MiniGameCompleted(bool isFail) {
    if (OnMiniGameComplete.HasListeners()) OnMiniGameComplete.Invoke(miniGameId, isFail);
}

void BaseMiniGameHandler::FetchSteps() {
    steps.clear();
    for (BaseStepHandler* step : GetComponentsInChildren<BaseStepHandler>(true))
        steps.emplace_back(step);
    stepCountInMiniGame = static_cast<int>(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]->Initialize(*this);
        // The first step keeps its enabled state; the later ones wait disabled until their own
        // Activate enables them.
        if (i > 0) steps[i]->SetEnabled(false);
    }
}

void BaseMiniGameHandler::StartNextStep() {
    stepSubscription.Reset();
    BaseStepHandler* step = steps[static_cast<std::size_t>(stepIndex)].Get();
    currentStep = step;
    if (!step) {
        engine::Log::Warning("Step " + std::to_string(stepIndex) + " of mini game " +
                                 std::to_string(miniGameId) + " is gone; the mini game stops.",
                             this);
        return;
    }
    // Listening before the step starts, so a step that completes at once is still heard.
    completedWhileStarting.reset();
    stepStarting = true;
    stepSubscription = step->OnStepComplete.Subscribe(*this, [this](bool isFail) {
        if (stepStarting)
            completedWhileStarting = isFail;
        else
            OnStepCompleted(isFail);
    });
    step->Activate();
    stepStarting = false;
    // Raised before a held completion is handled, so listeners get start 0, complete 0, start 1
    // even when step 0 ends inside its Activate.
    if (OnStepStart.HasListeners()) OnStepStart.Invoke(stepIndex);
    if (completedWhileStarting) OnStepCompleted(*completedWhileStarting);
}

void BaseMiniGameHandler::OnStepCompleted(bool isFail) {
    stepSubscription.Reset();
    // Decided before the operations, which may already start the next step or end the mini-game;
    // the ad is shown once they return.
    const bool showAd = StepAds::ShouldShow(&framework::ZuvoFrameworkSettings::HasAdOnStepComplete);
    StepCompleteOperations(isFail);
    if (showAd) StepAds::Show("stepcompleted_interstitial");
}

void BaseMiniGameHandler::StepCompleteOperations(bool isFail) {
    if (OnStepComplete.HasListeners()) OnStepComplete.Invoke(stepIndex, isFail);
    currentStep = nullptr;
    if (isFail) return;
    // With 3 steps, finishing index 1 starts step 2, and finishing index 2 gives 3, which ends the
    // mini-game.
    ++stepIndex;
    if (stepIndex < stepCountInMiniGame)
        StartNextStep();
    else
        MiniGameCompleted(false);
}

} // namespace templ
