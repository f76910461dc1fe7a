#pragma once

namespace game {

// Registers the game's assets and start-up wiring before the first scene loads: settings assets, the
// execution orders of the template's services and the application-state observer of the save file.
void RegisterContent();

class GameOptions;
// Makes the simulated remote configuration and ad SDK never answer, as the options ask.
void ApplySilentSdks(const GameOptions& options);

} // namespace game
