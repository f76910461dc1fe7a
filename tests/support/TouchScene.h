#pragma once

#include "engine/input/TouchSelector.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

// The smallest scene touches on 3D objects need: a main camera ten units above the origin looking
// straight down (world +x to the right of the screen, +z up it) and a touch selector.
inline Camera& MakeTouchScene() {
    auto& go = GameObject::Create("camera");
    go.SetTag("MainCamera");
    go.GetTransform().SetPosition({0, 10, 0});
    go.GetTransform().SetEulerAngles({90, 0, 0});
    GameObject::Create("selector").AddComponent<TouchSelector>();
    return go.AddComponent<Camera>();
}

} // namespace engine::testing
