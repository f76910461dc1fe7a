#pragma once

namespace game {

// The game scene's menu canvas: the menu service with the home, gameplay, won and fail menus.
void BuildGameMenus();

} // namespace game
