#pragma once

namespace game {

// Registers the game's assets and start-up wiring before the first scene loads: settings assets, the
// execution orders of the template's services and the application-state observer of the save file.
void RegisterContent();

} // namespace game
