/*
 * Defines the game's layers, then looks names up and compares their numbers, 2 and 5 as well as 8
 * to 13, so renumbering one fails here.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/GameLayers.h"

TEST(GameLayers, TheGameNamesItsLayersAtTheNumbersItsScenesUse) {
    game::DefineLayers();
    struct Named {
        const char* name;
        int layer;
    };
    for (const Named& n :
         {Named{"Corpse", 8}, Named{"BlackLight", 9}, Named{"Obstacle", 10}, Named{"Outline", 11},
          Named{"CursorArrow", 12}, Named{"Ragdoll", 13}, Named{"Ignore Raycast", 2}, Named{"UI", 5}})
        EXPECT_EQ(engine::Layers::NameToLayer(n.name), n.layer) << n.name;
}
