/*
 * Runs the physics for a set number of steps and compares positions, velocities and contact
 * messages, for falling and resting bodies, triggers, forces, drag and joints. Objects given a log
 * by Log write their messages into one shared list in order of arrival, and Take empties that
 * list, so each phase of a test sees only its own messages. The expected numbers rest on a step of
 * 0.02 s: 50 steps are one second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestSupport.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Destroy.h"
#include "tests/support/VectorAsserts.h"

using namespace engine;
using namespace engine::testing;

namespace {

class PhysicsDynamics : public ::testing::Test {
protected:
    // Only objects logged here add lines. When both sides of a pair are logged, each contact
    // message shows up twice, once from either side.
    ContactLog& Log(Collider& collider) {
        auto& log = collider.GetGameObject().AddComponent<ContactLog>();
        log.lines = &lines;
        return log;
    }
    // Hands over the messages so far and leaves the list empty for the next phase.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    int Count(const std::vector<std::string>& all, const std::string& line) {
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }

    Engine engine;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(PhysicsDynamics, ABodyFallsUnderGravityAndRestsOnTheFloorWithACollisionEnter) {
    // Centred at -0.5 with a height of 1, the floor has its top at y = 0, so a unit crate comes to
    // rest with its centre at 0.5.
    auto& floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& crate = MakeBox("crate", {0, 2, 0}, {1, 1, 1});
    Rigidbody& body = MakeBody(crate);
    auto& log = Log(crate);
    Log(floor);
    RunSteps(engine, 5);
    EXPECT_LT(crate.GetTransform().Position().y, 2.0f);
    EXPECT_LT(body.Velocity().y, 0.0f);
    RunSteps(engine, 100);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    auto all = Take();
    // Exactly one enter: a crate that bounced off and landed again would log more.
    EXPECT_EQ(Count(all, "crate: collision enter floor"), 1);
    EXPECT_EQ(Count(all, "floor: collision enter crate"), 1);
    ASSERT_FALSE(log.enters.empty());
    const Collision& hit = log.enters.front();
    EXPECT_GT(glm::length(hit.impulse), 0.5f);
    EXPECT_GT(hit.impulse.y, 0.0f); // the floor pushes the crate up
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts.front().point.y, 0.0f, 0.05f);
    // A fall of 1.5 units under 9.81 ends at about 5.4 units per second, so 3 is a loose bound.
    // The sign is negative because the crate moves down towards the floor.
    EXPECT_LT(hit.relativeVelocity.y, -3.0f);
    // A crate that does not bounce takes about its momentum as the impact impulse.
    EXPECT_NEAR(glm::length(hit.impulse), -hit.relativeVelocity.y * body.Mass(),
                0.25f * -hit.relativeVelocity.y);
}

TEST_F(PhysicsDynamics, GlobalGravityAndUseGravity) {
    auto& a = MakeBox("a", {0, 0, 0}, {1, 1, 1});
    auto& b = MakeBox("b", {5, 0, 0}, {1, 1, 1});
    MakeBody(a);
    MakeBody(b).SetUseGravity(false);
    Physics::SetGravity({2, 0, 0});
    RunSteps(engine, 50); // one second
    // Half of 2 * 1 * 1 gives 1 unit. Moving in steps is not quite the exact curve, and the
    // tolerance leaves room for that.
    EXPECT_NEAR(a.GetTransform().Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(a.GetTransform().Position().y, 0.0f, 1e-4f);
    ExpectNear(b.GetTransform().Position(), {5, 0, 0}, 1e-4f);
}

TEST_F(PhysicsDynamics, AKinematicBodyMovedByItsTransformRaisesTriggerEnterStayExit) {
    auto& zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2});
    zone.SetIsTrigger(true);
    Log(zone);
    auto& probe = MakeBox("probe", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    MakeBody(probe, true);
    Log(probe);
    RunSteps(engine, 2);
    EXPECT_TRUE(Take().empty());

    probe.GetTransform().SetPosition({0, 0, 0});
    RunSteps(engine, 1);
    // The step that finds the overlap sends only the enter; stays begin with the step after it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone: trigger enter probe", "probe: trigger enter zone"}));
    RunSteps(engine, 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone: trigger stay probe", "probe: trigger stay zone",
                                                "zone: trigger stay probe", "probe: trigger stay zone"}));
    probe.GetTransform().SetPosition({5, 0, 0});
    RunSteps(engine, 2);
    // Two steps after leaving there is one exit for each side and no further stay.
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone: trigger exit probe", "probe: trigger exit zone"}));
    // A disabled trigger ends the contact without an exit.
    probe.GetTransform().SetPosition({0, 0, 0});
    RunSteps(engine, 1);
    Take();
    zone.SetEnabled(false);
    RunSteps(engine, 2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsDynamics, AKinematicTriggerMovedByItsTransformMeetsTriggersAndDynamicBodies) {
    struct Case {
        const char* name;
        bool otherIsTrigger;
        bool otherIsBody;
    };
    for (const Case& c : {Case{"static trigger", true, false}, Case{"dynamic body", false, true},
                          Case{"dynamic trigger", true, true}}) {
        SCOPED_TRACE(c.name);
        auto& other = MakeBox("other", {0, 0, 0}, {2, 2, 2});
        other.SetIsTrigger(c.otherIsTrigger);
        // Without gravity the body stays at the origin, so the scraper meets it there and any
        // later displacement would come from the trigger itself.
        if (c.otherIsBody) MakeBody(other).SetUseGravity(false);
        auto& scraper = MakeBox("scraper", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
        scraper.SetIsTrigger(true);
        MakeBody(scraper, true);
        Log(scraper);
        RunSteps(engine, 1);
        scraper.GetTransform().SetPosition({0, 0, 0});
        // The first step gives the enter and the second the single stay that is expected below.
        RunSteps(engine, 2);
        scraper.GetTransform().SetPosition({5, 0, 0});
        RunSteps(engine, 1);
        EXPECT_EQ(Take(),
                  (std::vector<std::string>{"scraper: trigger enter other", "scraper: trigger stay other",
                                            "scraper: trigger exit other"}));
        // A trigger never pushes: the body stays where it was.
        EXPECT_TRUE(VecNear(other.GetTransform().Position(), {0, 0, 0}, 1e-5f));
        // All cases use the same names and places, so the objects have to be gone, with a frame
        // run, before the next case starts.
        Destroy(other.GetGameObject());
        Destroy(scraper.GetGameObject());
        engine.RunFrame();
    }
}

TEST_F(PhysicsDynamics, TriggerStaysComeInColliderCreationOrder) {
    auto& first = MakeBox("first", {0, 0, 0}, {2, 2, 2});
    auto& mover = MakeBox("mover", {0, 0, 0}, {1, 1, 1});
    auto& second = MakeBox("second", {0.2f, 0, 0}, {2, 2, 2});
    first.SetIsTrigger(true);
    second.SetIsTrigger(true);
    MakeBody(mover, true);
    Log(mover);
    RunSteps(engine, 1);
    // Drops the enters of the first step, so that the next step shows the stays alone.
    Take();
    RunSteps(engine, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"mover: trigger stay first", "mover: trigger stay second"}));
}

TEST_F(PhysicsDynamics, ADynamicBodyFallingThroughATriggerAndATriggerSwitchedAtRunTime) {
    auto& zone = MakeBox("zone", {0, 0, 0}, {4, 1, 4});
    zone.SetIsTrigger(true);
    Log(zone);
    auto& ball = MakeBox("ball", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    MakeBody(ball);
    // In 1.2 s the ball falls about 7 units. Nothing lies below the zone, so it passes right
    // through and leaves again.
    RunSteps(engine, 60);
    auto all = Take();
    EXPECT_EQ(Count(all, "zone: trigger enter ball"), 1);
    EXPECT_EQ(Count(all, "zone: trigger exit ball"), 1);
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);

    // Switched to solid, the zone stops the next ball.
    zone.SetIsTrigger(false);
    auto& second = MakeBox("second", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    MakeBody(second);
    RunSteps(engine, 80);
    // The zone's top is at 0.5 and half the box is 0.25, so it rests at 0.75.
    EXPECT_NEAR(second.GetTransform().Position().y, 0.75f, 0.03f);
    EXPECT_EQ(Count(Take(), "zone: collision enter second"), 1);
}

TEST_F(PhysicsDynamics, MovingAnAncestorTeleportsTheDynamicBodiesUnderIt) {
    auto& rig = GameObject::Create("rig");
    auto& crate = MakeBox("crate", {0, 0, 0}, {1, 1, 1}, &rig.GetTransform());
    Rigidbody& body = MakeBody(crate);
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    // A wall between the old and the new place: a sweep would stop at it, a teleport passes.
    MakeBox("wall", {5, 0, 0}, {0.2f, 5, 5});
    RunSteps(engine, 5);
    const glm::vec3 before = crate.GetTransform().Position();
    EXPECT_NEAR(before.x, 0.1f, 1e-3f);
    rig.GetTransform().SetPosition({10, 0, 0});
    RunSteps(engine, 1);
    // The crate had drifted to 0.1 in 5 steps. The rig adds 10 and the next step another 0.02,
    // which gives 10.12; the velocity survives the jump.
    EXPECT_NEAR(crate.GetTransform().Position().x, 10.12f, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsDynamics, ForcesImpulsesExplosionsAndFrozenAxes) {
    struct Case {
        const char* name;
        void (*push)(Rigidbody&);
        glm::vec3 velocity; // after one step
    };
    // All boxes have mass 2 and run one step of 0.02 s. An impulse of 2 gives 2 / 2 = 1 and a
    // force of 100 gives 100 * 0.02 / 2 = 1, while the velocity change and acceleration modes
    // ignore the mass and give 2.
    const Case cases[] = {
        {"impulse",
         [](Rigidbody& b) {
             b.AddForce({2, 0, 0}, ForceMode::Impulse);
         },
         {1, 0, 0}},
        {"velocity change",
         [](Rigidbody& b) {
             b.AddForce({2, 0, 0}, ForceMode::VelocityChange);
         },
         {2, 0, 0}},
        {"force",
         [](Rigidbody& b) {
             b.AddForce({100, 0, 0});
         },
         {1, 0, 0}},
        {"acceleration",
         [](Rigidbody& b) {
             b.AddForce({100, 0, 0}, ForceMode::Acceleration);
         },
         {2, 0, 0}},
        {"explosion at half radius",
         [](Rigidbody& b) {
             // The box centre is 1 unit away, half the radius of 2, so half of the 4 is left. That
             // impulse of 2 on a mass of 2 gives a velocity of 1.
             b.AddExplosionForce(4, {-1, 0, 0}, 2, 0, ForceMode::Impulse);
         },
         {1, 0, 0}},
        {"explosion out of reach",
         [](Rigidbody& b) {
             b.AddExplosionForce(4, {-3, 0, 0}, 2, 0, ForceMode::Impulse);
         },
         {0, 0, 0}},
    };
    // Gravity is off so that the velocity after the step comes from the push alone.
    Physics::SetGravity({0, 0, 0});
    for (const Case& c : cases) {
        auto& box = MakeBox(c.name, {0, 0, 0}, {1, 1, 1});
        Rigidbody& body = MakeBody(box);
        body.SetMass(2);
        c.push(body);
        RunSteps(engine, 1);
        EXPECT_TRUE(VecNear(body.Velocity(), c.velocity, 1e-3f)) << c.name;
        Destroy(box.GetGameObject());
        engine.RunFrame();
    }
    // An upward modifier lifts; a frozen axis stays put.
    auto& box = MakeBox("lifted", {0, 0, 0}, {1, 1, 1});
    Rigidbody& body = MakeBody(box);
    body.AddExplosionForce(4, {-1, 0, 0}, 5, 1, ForceMode::VelocityChange);
    // Read before any step has run: the velocity change is visible at once.
    EXPECT_GT(body.Velocity().y, 1.0f);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // Removes the speed left by the explosion, so only the pushes below act. Of those, x is free
    // and covers about 0.2 units in 10 steps, while the push along y and the torque meet frozen
    // axes.
    body.SetVelocity({0, 0, 0});
    body.AddForce({1, 5, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    RunSteps(engine, 10);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.0f, 1e-5f);
    EXPECT_GT(box.GetTransform().Position().x, 0.1f);
    EXPECT_TRUE(VecNear(body.AngularVelocity(), {0, 0, 0}, 1e-5f));
}

TEST_F(PhysicsDynamics, DragSlowsABody) {
    Physics::SetGravity({0, 0, 0});
    auto& box = MakeBox("box", {0, 0, 0}, {1, 1, 1});
    Rigidbody& body = MakeBody(box);
    body.SetDrag(1.0f);
    body.SetVelocity({10, 0, 0});
    RunSteps(engine, 50);
    // v /= 1 + drag * dt per step: 10 / 1.02^50.
    EXPECT_NEAR(body.Velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.05f);
}

TEST_F(PhysicsDynamics, CentimetreObjectsRestOnEachOther) {
    MakeBox("floor", {0, -0.5f, 0}, {1, 1, 1});
    auto& chip = MakeBox("chip", {0, 0.05f, 0}, {0.02f, 0.01f, 0.02f});
    MakeBody(chip).SetMass(0.005f);
    RunSteps(engine, 100);
    // The chip is 0.01 high, so its centre rests at 0.005. The tolerance is smaller than that half
    // height, so a chip sunk to its middle or hovering clearly above the floor would fail.
    EXPECT_NEAR(chip.GetTransform().Position().y, 0.005f, 0.002f);
}

TEST_F(PhysicsDynamics, AJointDriveHoldsADraggedBodyUnderItsAnchor) {
    MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = MakeBox("crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& body = MakeBody(crate);
    RunSteps(engine, 10);

    auto& anchor = GameObject::Create("Attachment Point");
    anchor.GetTransform().SetPosition({0, 1.5f, 0});
    // Kinematic, so the joint pulls the crate to the anchor and not the anchor to the crate.
    anchor.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& joint = anchor.AddComponent<ConfigurableJoint>();
    // The crate is one unit below the anchor when they are joined, and the drives hold on to that
    // offset.
    joint.SetConnectedBody(&body);
    joint.SetConfiguredInWorldSpace(true);
    const JointDrive drive{600.0f, 6.0f, 1000.0f};
    joint.SetXDrive(drive);
    joint.SetYDrive(drive);
    joint.SetZDrive(drive);
    joint.SetSlerpDrive(drive);
    joint.SetRotationDriveMode(RotationDriveMode::Slerp);

    // The crate's grabbed point (its centre here) is pulled up and along after the anchor.
    for (int i = 0; i < 50; ++i) {
        // The last i is 49, which puts the anchor at (1.96, 2.5, 0) and the crate, one unit lower,
        // at (1.96, 1.5, 0).
        anchor.GetTransform().SetPosition({i * 0.04f, 2.5f, 0});
        RunSteps(engine, 1);
    }
    RunSteps(engine, 100);
    EXPECT_TRUE(VecNear(crate.GetTransform().Position(), {1.96f, 1.5f, 0}, 0.03f));
    for (int i = 0; i < 25; ++i) {
        RunSteps(engine, 1);
        // Checked after each step, because a crate still swinging could pass a single check by
        // chance.
        ASSERT_TRUE(VecNear(crate.GetTransform().Position(), {1.96f, 1.5f, 0}, 0.05f)) << i;
    }
    // Released, it falls back to the floor.
    Destroy(anchor);
    RunSteps(engine, 100);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsDynamics, LockedLinearAxesKeepABodyOnItsAnchorWhileFreeOnesLetItMove) {
    Physics::SetGravity({0, -9.81f, 0});
    auto& bob = MakeBox("bob", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    MakeBody(bob);
    // No connected body is set, so the joint holds the bob to a fixed place in the world.
    auto& joint = bob.GetGameObject().AddComponent<ConfigurableJoint>();
    joint.SetAnchor({0, 1, 0}); // hangs from a point one unit above
    joint.SetXMotion(JointMotion::Locked);
    joint.SetYMotion(JointMotion::Locked);
    joint.SetZMotion(JointMotion::Locked);
    RunSteps(engine, 100);
    EXPECT_TRUE(VecNear(bob.GetTransform().Position(), {0, 0, 0}, 0.01f));
    joint.SetYMotion(JointMotion::Free);
    RunSteps(engine, 25);
    // Half a second of free fall is about 1.2 units, well past this bound, while x is still locked
    // and must not move.
    EXPECT_LT(bob.GetTransform().Position().y, -0.5f);
    EXPECT_NEAR(bob.GetTransform().Position().x, 0.0f, 0.01f);
}
