#pragma once

namespace game {

// Names the game's physics and rendering layers, at the numbers its scenes use. Call once at start,
// before the first scene loads.
void DefineLayers();

} // namespace game
