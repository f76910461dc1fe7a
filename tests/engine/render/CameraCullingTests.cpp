#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

TEST(CameraCulling, EachCameraDrawsOnlyTheLayersInItsMask) {
    Engine engine;
    // Layers a game names at start.
    Layers::Define(8, "Corpse");
    Layers::Define(12, "CursorArrow");

    auto& main = GameObject::Create("main").AddComponent<Camera>();
    main.SetCullingMask(~Layers::Mask({"UI", "CursorArrow"}));
    auto& ui = GameObject::Create("ui").AddComponent<Camera>();
    ui.SetCullingMask(Layers::Mask({"UI", "CursorArrow"}));

    // An arrow under a UI button is on the cursor layer: only the UI camera draws it.
    auto& arrow = GameObject::Create("arrow");
    arrow.SetLayer(Layers::NameToLayer("CursorArrow"));
    auto& body = GameObject::Create("body");
    body.SetLayer(Layers::NameToLayer("Corpse"));
    EXPECT_FALSE(main.Draws(arrow));
    EXPECT_TRUE(ui.Draws(arrow));
    EXPECT_TRUE(main.Draws(body));
    EXPECT_FALSE(ui.Draws(body));
    // Hidden from the main camera during a close-up, shown again after.
    main.SetCullingMask(main.CullingMask() & ~Layers::Mask({"Corpse"}));
    EXPECT_FALSE(main.Draws(body));
    body.SetActive(false);
    main.SetCullingMask(~0);
    EXPECT_FALSE(main.Draws(body));
    ui.SetEnabled(false);
    EXPECT_FALSE(ui.Draws(arrow));
}
