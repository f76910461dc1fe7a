/*
 * Checks the ray, line and sphere queries of Physics, and the bounds and closest point of a
 * collider, against small scenes whose answers can be worked out by hand. Each test gets its own
 * Engine from the fixture, builds objects, mostly with MakeBox, and queries them at once. No test
 * runs a frame, so queries must already see colliders that were just created, moved or switched
 * off. Lists of results are compared by object name, which makes their order part of the check.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "tests/support/VectorAsserts.h"

using namespace engine;
using namespace engine::testing;

namespace {

class PhysicsQueries : public ::testing::Test {
protected:
    Engine engine;
};

// Keeps the order of the hits, so comparing with a literal list checks the sorting as well as
// which colliders were hit.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits)
        out.push_back(h.GetCollider()->GetGameObject().Name());
    return out;
}

} // namespace

TEST_F(PhysicsQueries, RaycastReportsPointNormalDistanceColliderAndBody) {
    auto& wall = MakeBox("wall", {0, 0, 5}, {4, 4, 1});
    Rigidbody& body = MakeBody(wall, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // The wall is 1 deep around z = 5, so its front face is at 5 - 0.5 = 4.5, and the normal there
    // points back at the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 4.5f}, 1e-3f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);
    EXPECT_EQ(hit.GetCollider(), &wall);
    EXPECT_EQ(hit.GetRigidbody(), &body);
    EXPECT_EQ(hit.GetTransform(), &wall.GetTransform());
    // A limit of 4 ends short of the face at 4.5. The ray after it has no limit but points away
    // from the wall.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 4.0f));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
}

TEST_F(PhysicsQueries, RaycastAllIsNearestFirstWithTiesInCreationOrder) {
    // The farther box is made first, so a list in plain creation order would fail.
    MakeBox("far", {0, 0, 9}, {1, 1, 1});
    MakeBox("near", {0, 0, 3}, {1, 1, 1});
    auto hits = Physics::RaycastAll(Ray({0, 0, -20}, {0, 0, 1}));
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "far"}));
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // Two boxes in the same place tie; the one made first comes first, also when made in the other order.
    MakeBox("twin-b", {3, 0, 6}, {1, 1, 1});
    MakeBox("twin-a", {3, 0, 6}, {1, 1, 1});
    hits = Physics::RaycastAll(Ray({3, 0, -20}, {0, 0, 1}));
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"twin-b", "twin-a"}));
    // The distances must be exactly equal, otherwise the order above would come from sorting by
    // distance and not from the tie rule.
    EXPECT_EQ(hits[0].distance, hits[1].distance);
    // A ray through a whole box reports it once, where it enters.
    hits = Physics::RaycastAll(Ray({0, 0, 3}, {0, 0, 1}));
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"far"}));
}

TEST_F(PhysicsQueries, LayerMasksTriggersAndDisabledCollidersFilterHits) {
    Layers::Define(10, "Obstacle"); // as a game names its layers at start
    // The boxes stand at z = 2, 4, 6 and 8 but are made in another order, so the longer lists
    // below also check sorting by distance.
    auto& solid = MakeBox("solid", {0, 0, 8}, {1, 1, 1});
    auto& trigger = MakeBox("trigger", {0, 0, 4}, {1, 1, 1});
    trigger.SetIsTrigger(true);
    auto& ignored = MakeBox("ignored", {0, 0, 2}, {1, 1, 1});
    ignored.GetGameObject().SetLayer(Layers::NameToLayer("Ignore Raycast"));
    auto& obstacle = MakeBox("obstacle", {0, 0, 6}, {1, 1, 1});
    obstacle.GetGameObject().SetLayer(Layers::NameToLayer("Obstacle"));
    const Ray ray({0, 0, 0}, {0, 0, 1});

    // By default a ray skips the "Ignore Raycast" layer but does hit triggers.
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"trigger", "obstacle", "solid"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::Infinity, Physics::AllLayers)),
              (std::vector<std::string>{"ignored", "trigger", "obstacle", "solid"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::Infinity, Layers::Mask({"Obstacle"}))),
              (std::vector<std::string>{"obstacle"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::Infinity, Physics::DefaultRaycastLayers,
                                        QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"obstacle", "solid"}));
    // The global switch decides only for queries that leave the trigger argument out. The explicit
    // Collide below still finds the trigger while the switch is off.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"obstacle", "solid"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::Infinity, Physics::DefaultRaycastLayers,
                                        QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"trigger", "obstacle", "solid"}));
    // Put back to true so that the trigger drops out of the next lists because its object is
    // inactive, not because of this switch.
    Physics::SetQueriesHitTriggers(true);

    // A collider leaves the queries either when it is disabled itself or when its object is
    // inactive. Enabling it again brings it back without a step.
    obstacle.SetEnabled(false);
    trigger.GetGameObject().SetActive(false);
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"solid"}));
    obstacle.SetEnabled(true);
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"obstacle", "solid"}));
    (void)solid;
}

TEST_F(PhysicsQueries, QueriesSeeTransformsMovedSinceTheLastStep) {
    auto& box = MakeBox("box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // Nothing steps the world between the move and the query, so the query has to pick up the new
    // transform itself.
    box.GetTransform().SetPosition({10, 0, 5});
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // A moved parent carries a static collider too.
    auto& parent = GameObject::Create("parent");
    box.GetTransform().SetParent(&parent.GetTransform());
    // The box was attached at (10, 0, 5) to a parent at the origin, so this move puts it at (0, 0,
    // 7), with its front face at 7 - 0.5 = 6.5.
    parent.GetTransform().SetPosition({-10, 0, 2});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // Scale changes the shape.
    box.GetTransform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(PhysicsQueries, ShapesOfEveryKindAreHitWhereTheyAre) {
    auto& sphereObject = GameObject::Create("sphere");
    sphereObject.GetTransform().SetPosition({0, 0, 10});
    sphereObject.AddComponent<SphereCollider>().SetRadius(2.0f);
    auto& capsuleObject = GameObject::Create("capsule");
    capsuleObject.GetTransform().SetPosition({5, 0, 10});
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    // The height includes both caps: 4 around y = 0 ends at y = 2, so the ray at 1.9 hits and the
    // one at 2.1 misses.
    capsule.SetHeight(4.0f);
    auto& meshObject = GameObject::Create("mesh");
    meshObject.GetTransform().SetPosition({-5, -1, 10});
    auto grid = Mesh::CreateGrid(2.0f, 2);
    // The collider gets a raw pointer while grid keeps ownership, so grid has to stay in scope
    // during the queries below.
    meshObject.AddComponent<MeshCollider>().SetSharedMesh(grid.get());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Ray({5, 1.9f, 0}, {0, 0, 1}), hit)); // near the capsule's top cap
    EXPECT_EQ(hit.GetCollider(), &capsule);
    EXPECT_FALSE(Physics::Raycast(Ray({5, 2.1f, 0}, {0, 0, 1}), hit));
    // The grid lies flat at its object's height, y = -1, so it is hit from above and answers with
    // an upward normal.
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 5, 10}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.point.y, -1.0f, 1e-3f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-3f);
}

TEST_F(PhysicsQueries, LinecastAndOverlapSphere) {
    MakeBox("a", {0, 0, 5}, {1, 1, 1});
    MakeBox("b", {3, 0, 0}, {1, 1, 1});
    auto& c = MakeBox("c", {0, 0, -3}, {1, 1, 1});
    c.SetIsTrigger(true);
    // The near face of "a" is at z = 4.5: a segment ending at 4 stops short of it, one ending at
    // 4.6 reaches it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4.6f}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* f : found)
            out.push_back(f->GetGameObject().Name());
        return out;
    };
    // The nearest faces of "b" and "c" are 2.5 away and that of "a" is 4.5 away, so touching the
    // sphere is enough. The trigger "c" counts by default.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(
        names(Physics::OverlapSphere({0, 0, 0}, 3.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        (std::vector<std::string>{"b"}));
    // "a" is the farthest of the three yet comes first: the expected order is that of creation,
    // not of distance.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.6f)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 10, 0}, 1.0f).empty());
}

TEST_F(PhysicsQueries, BoundsAndClosestPointOfACollider) {
    auto& box = MakeBox("box", {1, 2, 3}, {2, 2, 2});
    Bounds b = box.GetBounds();
    ExpectNear(b.center, {1, 2, 3}, 1e-3f);
    ExpectNear(b.Size(), {2, 2, 2}, 0.01f);
    // The box spans z = 2 to 4, so a point beyond it is brought back to the face at 4, while a
    // point inside comes back unchanged.
    ExpectNear(box.ClosestPoint({1, 2, 10}), {1, 2, 4}, 1e-2f);
    ExpectNear(box.ClosestPoint({1, 2, 3.5f}), {1, 2, 3.5f}, 1e-4f);
}
