#include <gtest/gtest.h>

#include "engine/input/DragAlongPlane.h"
#include "engine/input/Finger.h"
#include "engine/input/TouchDriver.h"
#include "engine/input/TouchSelectable.h"
#include "engine/input/TouchSelector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TouchScene.h"
#include "tests/support/VectorAsserts.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A main camera ten units above the origin looking straight down, and a selector.
class TouchSelection : public ::testing::Test {
protected:
    TouchSelection() {
        camera = &MakeTouchScene();
        subscription =
            TouchSelectable::OnSelectGlobal().Subscribe([this](TouchSelectable& s, const Finger& f) {
                lines.push_back(s.GetGameObject().Name() + " by " + std::to_string(f.Index()));
            });
    }
    GameObject& Box(const std::string& name, const glm::vec3& position, Transform* parent = nullptr) {
        auto& go = GameObject::Create(name, parent);
        go.GetTransform().SetPosition(position);
        go.AddComponent<BoxCollider>();
        return go;
    }
    glm::vec2 Screen(const glm::vec3& world) { return glm::vec2(camera->WorldToScreenPoint(world)); }

    Engine engine;
    TouchDriver touch{engine};
    Camera* camera = nullptr;
    std::vector<std::string> lines;
    Subscription subscription;
};

} // namespace

TEST_F(TouchSelection, AFingerSelectsTheNearestColliderWithAnEnabledSelectableOnItOrAParent) {
    auto& parent = GameObject::Create("clue");
    auto& selectable = parent.AddComponent<TouchSelectable>();
    Box("clue part", {0, 0, 0}, &parent.GetTransform());
    Box("cover", {0, 2, 0}); // nearer, but nothing to select on it
    int deselected = 0;
    auto sub = selectable.OnDeselected().Subscribe([&] { ++deselected; });

    touch.Down(3, Screen({0, 0, 0}));
    engine.RunFrame();
    EXPECT_TRUE(selectable.IsSelected());
    EXPECT_EQ(selectable.SelectingFinger(), 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"clue by 3"}));
    touch.Up(3, Screen({0, 0, 0}));
    engine.RunFrame();
    EXPECT_FALSE(selectable.IsSelected());
    EXPECT_EQ(deselected, 1);

    // A disabled selectable is passed over; so is empty ground.
    selectable.SetEnabled(false);
    touch.Tap(Screen({0, 0, 0}));
    touch.Tap(Screen({4, 0, 0}));
    EXPECT_EQ(lines.size(), 1u);
    // One on the cover itself now wins, being nearer.
    GameObject::Find("cover")->AddComponent<TouchSelectable>();
    selectable.SetEnabled(true);
    touch.Tap(Screen({0, 0, 0}));
    EXPECT_EQ(lines.back(), "cover by 0");
}

TEST_F(TouchSelection, DragAlongPlaneKeepsTheGrabbedPointUnderTheFinger) {
    auto& box = Box("box", {1, 0, 1});
    box.AddComponent<TouchSelectable>();
    box.AddComponent<DragAlongPlane>();
    // Grabbed half a unit off its centre (as seen on its plane), dragged to (-2, 0, 3).
    touch.Drag({Screen({1.5f, 0, 1}), Screen({-1.5f, 0, 3})}, 10);
    ExpectNear(box.GetTransform().Position(), {-2, 0, 3}, 0.02f);
    EXPECT_FALSE(box.GetComponent<DragAlongPlane>()->IsDragging());
    // Not selected, it stays put.
    touch.Drag({Screen({3, 0, 3}), Screen({4, 0, 4})}, 5);
    ExpectNear(box.GetTransform().Position(), {-2, 0, 3}, 0.02f);
}
