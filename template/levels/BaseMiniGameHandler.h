#pragma once

#include "engine/render/VirtualCamera.h"
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"

namespace templ {

class BaseStepHandler;

// One mini-game of a step-based level: plays its steps in hierarchy order; a failed step stops it.
class BaseMiniGameHandler : public engine::Behaviour {
public:
    // Scene data.
    int miniGameId = 0;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    std::string headerText;
    glm::vec2 headerTextPosition{0.0f, 500.0f};

    engine::Event<int> OnStepStart;              // step index
    engine::Event<int, bool> OnStepComplete;     // step index, failed
    engine::Event<int, bool> OnMiniGameComplete; // mini-game id, failed

    int MiniGameId() const { return miniGameId; }
    void SetMiniGameId(int value) { miniGameId = value; }
    const std::string& HeaderText() const { return headerText; }
    void SetHeaderText(const std::string& value) { headerText = value; }
    glm::vec2 HeaderTextPosition() const { return headerTextPosition; }
    // The current step's camera when it has one, else the mini-game's.
    engine::VirtualCamera* GetVirtualCamera() const;
    void SetVirtualCamera(engine::VirtualCamera* camera) { virtualCamera = camera; }
    int StepIndex() const { return stepIndex; }
    int StepCountInMiniGame() const { return stepCountInMiniGame; }
    BaseStepHandler* CurrentStep() const;

    template <class T>
    T* GetLevelHandler() const {
        return dynamic_cast<T*>(levelHandler.Get());
    }

    virtual void Init(engine::Behaviour& owner);
    void Activate();

protected:
    virtual void MiniGameStarted();
    virtual void MiniGameCompleted(bool isFail);

private:
    void FetchSteps();
    void StartNextStep();
    void OnStepCompleted(bool isFail);
    void StepCompleteOperations(bool isFail);

    std::vector<engine::Ref<BaseStepHandler>> steps;
    engine::Ref<BaseStepHandler> currentStep;
    int stepIndex = 0;
    int stepCountInMiniGame = 0;
    engine::Ref<engine::Behaviour> levelHandler;
    engine::Subscription stepSubscription;
    // A step that completes inside its own start is heard once the start is over.
    bool stepStarting = false;
    std::optional<bool> completedWhileStarting;
};

} // namespace templ
