#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"

namespace framework {

// A highlight that sweeps across the progress bar from `start` to `end`, pauses, and starts again,
// until the component is destroyed. Moves only the horizontal anchored position of its own rectangle.
class ProgressBarShineEffect : public engine::Behaviour {
public:
    void Start() override;

    // Positions
    float start = -320.0f;
    float end = 320.0f;
    // Behaviour
    float traverseDuration = 0.75f;
    float loopDelay = 0.15f;

private:
    engine::Routine CRSweep();
};

} // namespace framework
