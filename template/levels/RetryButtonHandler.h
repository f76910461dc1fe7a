#pragma once

#include "engine/scene/Behaviour.h"

namespace templ {

// Restarts the current level by reloading the game scene; reports no win, fail or skip.
class RetryButtonHandler : public engine::Behaviour {
public:
    // Bound to a button in the scene.
    void OnRetryButtonClick();
    bool IsClicked() const { return isClicked; }

private:
    bool isClicked = false;
};

} // namespace templ
