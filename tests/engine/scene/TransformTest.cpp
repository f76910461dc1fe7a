#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/VectorAsserts.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternions.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/RectTransform.h"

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

// A root sets its world values as local ones without looking at the hierarchy; each way an object gains or
// loses a parent (made under one, reparented, reordered, its transform replaced) keeps that right.
TEST_F(Transforms, WorldSettersFollowTheObjectThroughEveryMove) {
    auto& a = GameObject::Create("a");
    a.GetTransform().SetPosition({10, 0, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    a.GetTransform().SetEulerAngles({0, 90, 0});
    auto& b = GameObject::Create("b", &a.GetTransform());
    auto world = [&](const glm::vec3& at) {
        b.GetTransform().SetPosition(at);
        ExpectNear(b.GetTransform().Position(), at);
    };

    world({10, 0, -2}); // made under a: a turned a quarter and doubled
    ExpectNear(b.GetTransform().LocalPosition(), {1, 0, 0});
    b.GetTransform().SetParent(nullptr, false);
    world({5, 5, 5});
    ExpectNear(b.GetTransform().LocalPosition(), {5, 5, 5});
    b.GetTransform().SetParent(&a.GetTransform(), false);
    world({10, 0, -4});
    ExpectNear(b.GetTransform().LocalPosition(), {2, 0, 0});
    b.GetTransform().SetAsFirstSibling();
    world({10, 0, -6});
    ExpectNear(b.GetTransform().LocalPosition(), {3, 0, 0});
    Transform& replaced = GameObjectUi::EnsureRectTransform(b);
    replaced.SetPosition({10, 0, -8});
    ExpectNear(replaced.LocalPosition(), {4, 0, 0});
    replaced.SetRotation(Quaternions::Euler(0, 90, 0));
    ExpectNear(replaced.LocalEulerAngles(), {0, 0, 0});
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

namespace {
// The world matrix composed afresh from every level's local values, root first: no cache involved.
glm::mat4 ComposedWorld(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                      glm::scale(glm::mat4(1.0f), t.LocalScale());
    return t.Parent() ? ComposedWorld(*t.Parent()) * local : local;
}

void ExpectPoseOf(const Transform& t) {
    const glm::mat4 expected = ComposedWorld(t);
    ExpectNear(t.Position(), glm::vec3(expected[3]));
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(t.LocalToWorldMatrix()[column][row], expected[column][row], 1e-3f) << column << row;
}
} // namespace

// The cached world pose of a deep leaf follows a change at any level above it, whether the levels between
// were read since (and cached) or not.
TEST_F(Transforms, ADeepLeafReadsRightAfterAChangeFarAbove) {
    constexpr int kDepth = 12;
    struct Case {
        const char* name;
        int level;
        bool readBetween; // the level just below the change read after it, before the leaf
        void (*change)(Transform&);
    };
    const Case cases[] = {
        {"the root moves", 0, false,
         [](Transform& t) {
             t.SetLocalPosition({0, 5, 0});
         }},
        {"a middle level turns", 4, false,
         [](Transform& t) {
             t.SetLocalEulerAngles({0, 90, 0});
         }},
        {"a middle level turns, read between", 4, true,
         [](Transform& t) {
             t.Rotate({30, 0, 0});
         }},
        {"a level scales", 7, true,
         [](Transform& t) {
             t.SetLocalScale({2, 1, 0.5f});
         }},
        {"the parent moves in world space", kDepth - 2, false,
         [](Transform& t) {
             t.SetPosition({-3, 1, 4});
         }},
        {"a level is moved under another root", 3, false,
         [](Transform& t) {
             auto& other = GameObject::Create("other");
             other.GetTransform().SetLocalPosition({0, 0, 7});
             other.GetTransform().SetLocalEulerAngles({0, 0, 45});
             t.SetParent(&other.GetTransform(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Transform*> chain;
        for (int i = 0; i < kDepth; ++i) {
            auto& go = GameObject::Create("level" + std::to_string(i), i ? chain.back() : nullptr);
            go.GetTransform().SetLocalPosition({1, 0, 0});
            go.GetTransform().SetLocalEulerAngles({0, 10, 0});
            chain.push_back(&go.GetTransform());
        }
        Transform& leaf = *chain.back();
        ExpectPoseOf(leaf);
        c.change(*chain[static_cast<size_t>(c.level)]);
        if (c.readBetween) ExpectPoseOf(*chain[static_cast<size_t>(c.level) + 1]);
        ExpectPoseOf(leaf);
        // And again after a second change, at the leaf's own level.
        leaf.SetLocalPosition({0, -1, 2});
        ExpectPoseOf(leaf);
    }
}

// The frame loop walks transforms by the thousand: objects made in a row get transforms that follow each
// other, not interleaved with their game objects (which may have the same size).
TEST(TransformMemory, TransformsOfObjectsMadeInARowSitTogether) {
    if (!engine::PooledMemory::Pooled(sizeof(engine::Transform)))
        GTEST_SKIP() << "the sanitizer build uses the global allocator";
    engine::Engine eng;
    std::vector<const char*> transforms;
    for (int i = 0; i < 256; ++i)
        transforms.push_back(
            reinterpret_cast<const char*>(&engine::GameObject::Create("row").GetTransform()));
    int adjacent = 0;
    for (size_t i = 1; i < transforms.size(); ++i)
        if (transforms[i] - transforms[i - 1] == static_cast<std::ptrdiff_t>(sizeof(engine::Transform)))
            ++adjacent;
    // A few may take slots freed earlier by other tests.
    EXPECT_GT(adjacent, 200);
}
