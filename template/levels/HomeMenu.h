#pragma once

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "template/levels/BaseMenu.h"

namespace templ {

// The start screen: shows itself when the game scene starts and starts the game on a tap of its
// background or, with auto start on, by itself at the end of its first frame plus a short wait.
class HomeMenu : public BaseMenu {
public:
    // Scene data.
    engine::Ref<engine::Button> backgroundButton;
    bool autoStartGame = true;
    float autoStartDelay = 0.1f;

    void Start() override;
    void OnPlayButtonClick();
    void StartGame();

protected:
    void PreDisappear() override;

private:
    engine::Routine CRStartGame();
    void StopAutoStart();

    engine::RoutineHandle autoStartRoutine;
};

} // namespace templ
