#pragma once

#include "engine/scene/Behaviour.h"

namespace templ {

// Keeps its object only on the platforms ticked for it; checked once, when it is created.
class PlatformDependentHandler : public engine::Behaviour {
public:
    // Scene data.
    bool isIOS = false;
    bool isAndroid = false;

    void Awake() override;
};

} // namespace templ
