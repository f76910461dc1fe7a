#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "support/VectorAsserts.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternions.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
class Transforms : public ::testing::Test {
protected:
    Engine engine;
};

using engine::testing::ExpectNear;
} // namespace

TEST_F(Transforms, WorldPoseComposesThroughParents) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.GetTransform());
    parent.GetTransform().SetPosition({1, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // +Z turned 90° about Y is +X; scaled by 2.
    ExpectNear(child.GetTransform().Position(), {3, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    ExpectNear(parent.GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.GetTransform().TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    a.GetTransform().SetPosition({10, 0, 0});
    b.GetTransform().SetPosition({1, 2, 3});
    b.GetTransform().SetParent(&a.GetTransform(), true);
    ExpectNear(b.GetTransform().Position(), {1, 2, 3});
    ExpectNear(b.GetTransform().LocalPosition(), {-9, 2, 3});
    b.GetTransform().SetParent(nullptr, false);
    ExpectNear(b.GetTransform().Position(), {-9, 2, 3});
}

TEST_F(Transforms, SiblingOrderAndCycleRefusal) {
    LogCapture log;
    auto& root = GameObject::Create("root");
    auto& x = GameObject::Create("x", &root.GetTransform());
    auto& y = GameObject::Create("y", &root.GetTransform());
    auto& z = GameObject::Create("z", &root.GetTransform());
    x.GetTransform().SetAsLastSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0).GetGameObject().Name(), "y");
    EXPECT_EQ(x.GetTransform().GetSiblingIndex(), 2);
    z.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(root.GetTransform().GetChild(0).GetGameObject().Name(), "z");
    EXPECT_EQ(y.GetTransform().GetSiblingIndex(), 1);
    root.GetTransform().SetParent(&x.GetTransform());
    EXPECT_EQ(root.GetTransform().Parent(), nullptr);
    EXPECT_EQ(log.Count("child of itself"), 1);
    EXPECT_EQ(root.GetTransform().Find("x"), &x.GetTransform());
}

TEST_F(Transforms, LookAtPointsForwardAtTarget) {
    auto& eye = GameObject::Create("eye");
    eye.GetTransform().SetPosition({0, 0, -5});
    eye.GetTransform().LookAt(glm::vec3(5, 0, -5));
    ExpectNear(eye.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(eye.GetTransform().Up(), {0, 1, 0});
}

TEST_F(Transforms, ReparentingUnderInactiveParentDeactivatesInHierarchy) {
    auto& off = GameObject::Create("off");
    off.SetActive(false);
    auto& item = GameObject::Create("item");
    item.GetTransform().SetParent(&off.GetTransform());
    EXPECT_TRUE(item.ActiveSelf());
    EXPECT_FALSE(item.ActiveInHierarchy());
}
