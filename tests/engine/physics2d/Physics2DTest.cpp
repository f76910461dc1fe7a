/*
 * Checks how 2D bodies turn forces, impulses, gravity and drag into motion, and how
 * PolygonCollider2D and Sprite store their outlines. The body tests share a fixture in which one
 * frame is one fixed step, so they can run a known number of frames and compare with values worked
 * out by hand. A force waits in its body until the next step, which turns it into velocity, moves
 * the body by that velocity and clears the force.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

// Pushes its body in its own fixed step, before the simulation moves the body.
class Pusher : public Behaviour {
public:
    void FixedUpdate() override {
        if (auto* body = GetComponent<Rigidbody2D>()) body->AddForce({2.0f, 0.0f});
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    Rigidbody2D& MakeBody(const char* name) { return GameObject::Create(name).AddComponent<Rigidbody2D>(); }

    // One fixed step per frame, of a length exact in binary.
    void SetUp() override {
        // Both get the same value. With unequal ones a frame could run no fixed step or several,
        // and the expected values would no longer fit.
        engine.SetFixedStep(step);
        Time::SetFixedDeltaTime(step);
    }

    Engine engine;
    const float step = 1.0f / 64.0f;
};

} // namespace

TEST_F(Physics2DTest, ForcesAndGravityAreIntegratedEachFixedStepThenCleared) {
    Physics2D::SetGravity({0.0f, -10.0f});
    Rigidbody2D& body = MakeBody("Body");
    body.SetMass(2.0f);
    body.GetGameObject().AddComponent<Pusher>();
    body.AddForce({4.0f, 0.0f});
    body.AddForce({2.0f, 6.0f});
    // Forces add up, (4 + 2, 0 + 6), and wait here until a step uses them.
    EXPECT_EQ(body.AccumulatedForce(), glm::vec2(6.0f, 6.0f));
    engine.RunFrame();
    // (6 + 2, 6) / 2 + gravity, over one step; then the position by the new velocity.
    const glm::vec2 v1 = glm::vec2(4.0f, 3.0f - 10.0f) * step;
    EXPECT_FLOAT_EQ(body.Velocity().x, v1.x);
    EXPECT_FLOAT_EQ(body.Velocity().y, v1.y);
    // The body moves by the velocity it has after the step, not before it: 4 / 64 = 0.0625 in x,
    // which moves it 0.0625 / 64, about 0.00098.
    EXPECT_FLOAT_EQ(body.Position().x, v1.x * step);
    EXPECT_FLOAT_EQ(body.Position().y, v1.y * step);
    EXPECT_EQ(body.AccumulatedForce(), glm::vec2(0.0f));
    engine.RunFrame();
    // Only the pusher's force and gravity now.
    EXPECT_FLOAT_EQ(body.Velocity().x, v1.x + 1.0f * step);
    EXPECT_FLOAT_EQ(body.Velocity().y, v1.y - 10.0f * step);
}

TEST_F(Physics2DTest, BodyKindsImpulsesAndDrag) {
    Physics2D::SetGravity({0.0f, -10.0f});
    Rigidbody2D& impulse = MakeBody("Impulse");
    impulse.SetMass(4.0f);
    impulse.SetGravityScale(0.0f);
    // An impulse changes the velocity by 8 / 4 = 2 without waiting for a step, so it never shows
    // up in the accumulated force.
    impulse.AddForce({8.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_EQ(impulse.Velocity(), glm::vec2(2.0f, 0.0f)); // at once
    EXPECT_EQ(impulse.AccumulatedForce(), glm::vec2(0.0f));

    Rigidbody2D& kinematic = MakeBody("Kinematic");
    kinematic.SetBodyType(RigidbodyType2D::Kinematic);
    kinematic.SetVelocity({0.0f, 6.0f});
    kinematic.SetAngularVelocity(90.0f);
    // A kinematic body follows its own velocities but ignores forces and gravity, so x stays 0
    // below and y comes only from the velocity of 6.
    kinematic.AddForce({100.0f, 0.0f});

    Rigidbody2D& fixed = MakeBody("Static");
    fixed.SetBodyType(RigidbodyType2D::Static);
    // A static body stays where it is even with a velocity set.
    fixed.SetVelocity({1.0f, 1.0f});

    Rigidbody2D& dragged = MakeBody("Dragged");
    dragged.SetGravityScale(0.0f);
    dragged.SetDrag(3.0f);
    dragged.SetVelocity({10.0f, 0.0f});

    Rigidbody2D& idle = MakeBody("Idle");
    idle.SetEnabled(false);

    // 64 steps of 1/64 s make exactly one second, so the distances below equal the speeds.
    engine.RunFrames(64);
    const float second = step * 64;
    EXPECT_NEAR(impulse.Position().x, 2.0f * second, 1e-4f);
    EXPECT_NEAR(kinematic.Position().y, 6.0f * second, 1e-4f);
    EXPECT_EQ(kinematic.Position().x, 0.0f);
    EXPECT_NEAR(kinematic.Rotation(), 90.0f * second, 1e-2f);
    EXPECT_EQ(fixed.Position(), glm::vec2(0.0f));
    // Each step divides the velocity by 1 + 3 / 64 = 1.046875, so after 64 steps 10 has dropped to
    // about 0.53.
    EXPECT_NEAR(dragged.Velocity().x, 10.0f * std::pow(1.0f / (1.0f + 3.0f * step), 64.0f), 1e-3f);
    EXPECT_EQ(idle.Position(), glm::vec2(0.0f));
    EXPECT_EQ(idle.Velocity(), glm::vec2(0.0f));
}

TEST_F(Physics2DTest, ABodyPerObjectAndNoMassBelowTheSmallest) {
    LogCapture log;
    Rigidbody2D& body = MakeBody("Body");
    // Adding a second body to an object hands back the first one.
    EXPECT_EQ(&body.GetGameObject().AddComponent<Rigidbody2D>(), &body);
    // A mass of zero is raised to a small positive one, which keeps force divided by mass finite.
    body.SetMass(0.0f);
    EXPECT_GT(body.Mass(), 0.0f);
    // An infinite force is dropped whole and leaves the sum at zero.
    body.AddForce({std::numeric_limits<float>::infinity(), 0.0f});
    EXPECT_EQ(body.AccumulatedForce(), glm::vec2(0.0f));
}

TEST(PolygonCollider2DTest, PathsGrowShrinkAndRefuseIndicesOutside) {
    Engine engine;
    LogCapture log;
    auto& col = GameObject::Create("Shape").AddComponent<PolygonCollider2D>();
    EXPECT_EQ(col.PathCount(), 0);
    col.SetPathCount(2);
    col.SetPath(1, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(col.GetPath(1).size(), 3u);
    EXPECT_TRUE(col.GetPath(0).empty());
    EXPECT_EQ(col.GetTotalPointCount(), 3);
    // With two paths the valid indices are 0 and 1. Writing to 2 logs a message and does not add a
    // path, and reading outside the range gives an empty path.
    col.SetPath(2, {{0, 0}});
    EXPECT_EQ(log.Count("Path 2 is outside the collider's 2 paths"), 1);
    EXPECT_TRUE(col.GetPath(-1).empty());
    // Shrinking drops the paths at the end. Path 1 held all three points, so none are left.
    col.SetPathCount(1);
    EXPECT_EQ(col.GetTotalPointCount(), 0);
    col.SetPoints({{1, 1}, {2, 2}});
    EXPECT_EQ(col.PathCount(), 1);
    EXPECT_EQ(col.Points().size(), 2u);

    Sprite sprite("Star", {64, 64});
    std::vector<glm::vec2> points = {{9, 9}};
    // The output list is replaced, not appended to: a sprite without shapes returns 0 and clears
    // the old point.
    EXPECT_EQ(sprite.GetPhysicsShape(0, points), 0);
    EXPECT_TRUE(points.empty());
    sprite.SetPhysicsShapes({{{0, 0}, {1, 0}, {1, 1}}, {{2, 2}, {3, 2}, {3, 3}, {2, 3}}});
    EXPECT_EQ(sprite.GetPhysicsShapeCount(), 2);
    EXPECT_EQ(sprite.GetPhysicsShape(1, points), 4);
    EXPECT_EQ(points[3], glm::vec2(2, 3));
}
