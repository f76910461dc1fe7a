#pragma once

#include "engine/time/Routine.h"
#include "template/presentation/panels/BasePopup.h"

namespace templ {

// Tells the player the internet is gone and closes itself once it is back, testing every 0.5 s from the
// start of its appear routine.
class NoInternetPopup : public BasePopup {
public:
    static constexpr double CheckInterval = 0.5;

    // Meant for a close button in the scene data.
    void OnCloseButtonPressed();

protected:
    void PreAppear() override;

private:
    engine::Routine CheckInternet();

    engine::RoutineHandle internetCheckRoutine;
};

} // namespace templ
