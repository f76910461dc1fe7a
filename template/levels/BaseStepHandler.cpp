/*
 * Takes one step from Initialize, which ties it to its mini-game and switches its camera off,
 * through Activate, which enables it, to StepComplete, which the concrete step calls itself.
 */
#include "template/levels/BaseStepHandler.h"

#include "engine/render/VirtualCamera.h"
#include "template/levels/BaseMiniGameHandler.h"

namespace templ {

void BaseStepHandler::Initialize(BaseMiniGameHandler& owner) {
    miniGameHandler = &owner;
    isActiveAndPlaying = false;
    if (!virtualCamera) virtualCamera = GetComponentInChildren<engine::VirtualCamera>(true);
    if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->SetEnabled(false);
    Init();
}

void BaseStepHandler::Activate() {
    SetEnabled(true);
    isActiveAndPlaying = true;
    StepStarted();
    ShowHeaderText();
}

void BaseStepHandler::StepComplete(bool isFail) {
    StepCompleted(isFail);
    if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->SetEnabled(false);
    // The next step may start inside this call, while this one is still enabled; clearing the
    // listeners and disabling come afterwards.
    if (OnStepComplete.HasListeners()) OnStepComplete.Invoke(isFail);
    OnStepComplete.Clear();
    SetEnabled(false);
}

std::string BaseStepHandler::ShowHeaderText() const {
    if (!headerText.empty()) return headerText;
    BaseMiniGameHandler* owner = miniGameHandler.Get();
    return owner ? owner->HeaderText() : std::string();
}

} // namespace templ
