#pragma once

#include "engine/render/VirtualCamera.h"
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace templ {

class BaseMiniGameHandler;

// One step of a step-based mini-game. A concrete step plays between StepStarted and its own call of
// StepComplete(isFail).
class BaseStepHandler : public engine::Behaviour {
public:
    // Scene data; the camera defaults to the first one among the step's children.
    engine::Ref<engine::VirtualCamera> virtualCamera;
    std::string headerText;
    glm::vec2 headerTextPosition{0.0f, 500.0f};

    // Failed; listeners are cleared after each raise.
    engine::Event<bool> OnStepComplete;

    engine::VirtualCamera* VirtualCamera() const { return virtualCamera.Get(); }
    void SetVirtualCamera(engine::VirtualCamera* camera) { virtualCamera = camera; }
    bool IsActiveAndPlaying() const { return isActiveAndPlaying; }

    template <class T>
    T* GetMiniGameHandler() const {
        return dynamic_cast<T*>(miniGameHandler.Get());
    }

    void Initialize(BaseMiniGameHandler& owner);
    void Activate();
    void StepComplete(bool isFail);
    // The step's header, else its mini-game's; no display shows it.
    std::string ShowHeaderText() const;

protected:
    virtual void Init() = 0;
    virtual void StepStarted() = 0;
    virtual void StepCompleted(bool isFail) = 0;

private:
    engine::Ref<BaseMiniGameHandler> miniGameHandler;
    bool isActiveAndPlaying = false;
};

} // namespace templ
