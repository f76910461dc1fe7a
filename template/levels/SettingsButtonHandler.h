#pragma once

#include "engine/scene/Behaviour.h"

namespace templ {

// Opens a new settings popup on every click.
class SettingsButtonHandler : public engine::Behaviour {
public:
    // Bound to a button in the scene.
    void OnSettingsButtonClick();
};

} // namespace templ
