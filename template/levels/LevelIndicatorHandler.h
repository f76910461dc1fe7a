#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace templ {

// Writes the current level's number (1-based) into a caption once, at the end of its first frame.
class LevelIndicatorHandler : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Text> levelText;

    void Start() override;

private:
    engine::Routine CRSetLevelText();
};

} // namespace templ
