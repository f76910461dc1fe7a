#pragma once

#include "template/levels/IMenu.h"
#include "template/presentation/panels/BasePanel.h"

namespace templ {

// The base of the game's menus; the state each menu object belongs to is scene data.
class BaseMenu : public BasePanel, public IMenu {
public:
    using BasePanel::Appear;
    using BasePanel::Disappear;

    // Scene data.
    GameState gameState = GameState::Ready;

    GameState GetGameState() const override { return gameState; }
};

} // namespace templ
