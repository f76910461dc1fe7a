/*
 * Binds the fixed layer numbers 8 to 13 to names, one call each, in the engine's global table.
 */
#include "game/GameLayers.h"

#include "engine/scene/GameObject.h"

namespace game {

void DefineLayers() {
    engine::Layers::Define(8, "Corpse");
    engine::Layers::Define(9, "BlackLight");
    engine::Layers::Define(10, "Obstacle");
    engine::Layers::Define(11, "Outline");
    engine::Layers::Define(12, "CursorArrow");
    engine::Layers::Define(13, "Ragdoll");
}

} // namespace game
