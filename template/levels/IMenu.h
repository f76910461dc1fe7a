#pragma once

#include "template/levels/GameState.h"
#include "template/presentation/panels/IPanel.h"

namespace templ {

// A full-screen menu: a panel that names the game state whose arrival shows it.
class IMenu : public virtual IPanel {
public:
    virtual GameState GetGameState() const = 0;
};

} // namespace templ
