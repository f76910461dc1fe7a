/*
 * Checks the vector helpers against values worked out by hand, in a left-handed frame with +X
 * right, +Y up and +Z forward. Results that pass through trigonometry or a square root are mostly
 * compared with a tolerance, while a zero result or a reached target has to match exactly. One
 * test compares signed angles with quaternion rotation, so both must keep the same sign
 * convention. The smoothing test is the one that carries state from step to step, in its position
 * and velocity.
 */
#include "engine/core/Quaternions.h"
#include "engine/core/Vectors.h"
#include "support/VectorAsserts.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

using engine::testing::VecNear;

// Swapping the two vectors or reversing the axis flips the sign, so the table holds such flips
// beside their plain cases. For the tilted axis, (0,0,5) x (2,0,2) = (0,10,0), whose dot product
// with (0.2,1,0) is 10; that is positive, so the 45 degrees keep a plus sign.
TEST(Vectors, SignedAngleSignFollowsRotationAboutAxis) {
    struct Case {
        glm::vec3 from, to, axis;
        float expected;
    };
    const Case cases[] = {
        // A positive turn about +Y takes +Z to +X.
        {Vectors::Forward, Vectors::Right, Vectors::Up, 90.0f},
        {Vectors::Forward, Vectors::Left, Vectors::Up, -90.0f},
        {Vectors::Forward, Vectors::Right, Vectors::Down, -90.0f},
        // About +X, +Z goes to -Y; about +Z, +X goes to +Y.
        {Vectors::Forward, Vectors::Down, Vectors::Right, 90.0f},
        {Vectors::Right, Vectors::Up, Vectors::Forward, 90.0f},
        {Vectors::Up, Vectors::Right, Vectors::Forward, -90.0f},
        // Lengths do not matter; an axis off the plane still decides the sign.
        {glm::vec3(0, 0, 5), glm::vec3(2, 0, 2), glm::vec3(0.2f, 1.0f, 0.0f), 45.0f},
        {Vectors::Forward, Vectors::Forward, Vectors::Up, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vectors::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f)
            << ::testing::PrintToString(c.from) << " -> " << ::testing::PrintToString(c.to) << " about "
            << ::testing::PrintToString(c.axis);
    }
}

TEST(Vectors, SignedAngleAgreesWithQuaternionRotation) {
    // The angles stay within -180 to 180, because two vectors alone cannot tell a turn of 190 from
    // one of -170.
    for (float degrees : {-170.0f, -45.0f, 10.0f, 135.0f}) {
        const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, 1.0f, -0.2f));
        // Flattened onto the plane across the axis, because a turn shows its full angle only
        // between vectors at right angles to the axis; a part along the axis would make the angle
        // smaller.
        const glm::vec3 from = Vectors::Normalized(Vectors::ProjectOnPlane(Vectors::Forward, axis));
        const glm::vec3 to = Quaternions::AngleAxis(degrees, axis) * from;
        EXPECT_NEAR(Vectors::SignedAngle(from, to, axis), degrees, 1e-2f);
    }
}

TEST(Vectors, AnglesAreUnsignedIn3DAndCounterClockwiseIn2D) {
    EXPECT_NEAR(Vectors::Angle(Vectors::Forward, Vectors::Back), 180.0f, 1e-4f);
    EXPECT_NEAR(Vectors::Angle(Vectors::Forward, Vectors::Left), 90.0f, 1e-4f);
    EXPECT_NEAR(Vectors::Angle(glm::vec3(1, 1, 0), Vectors::Right * 7.0f), 45.0f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as exactly 0 instead of the NaN a
    // division by its length would give.
    EXPECT_EQ(Vectors::Angle(Vectors::Zero, Vectors::Right), 0.0f);

    EXPECT_NEAR(Vectors::SignedAngle(glm::vec2(1, 0), glm::vec2(0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(Vectors::SignedAngle(glm::vec2(1, 0), glm::vec2(0, -1)), -90.0f, 1e-4f);
    // The dot product is -1 and the lengths are 1 and sqrt(2), so the cosine is -0.707, which is
    // 135 degrees; the 2D cross product 0*-1 - 1*-1 = 1 makes it positive.
    EXPECT_NEAR(Vectors::SignedAngle(glm::vec2(0, 1), glm::vec2(-1, -1)), 135.0f, 1e-4f);
    EXPECT_NEAR(Vectors::Angle(glm::vec2(0, 1), glm::vec2(-1, -1)), 135.0f, 1e-4f);
}

TEST(Vectors, SlerpTurnsDirectionAndBlendsLength) {
    // Halfway from 1 unit along +X to 3 units along +Z: 45 degrees between them, length 2.
    const glm::vec3 half = Vectors::Slerp(Vectors::Right, Vectors::Forward * 3.0f, 0.5f);
    EXPECT_TRUE(VecNear(half, glm::vec3(std::sqrt(2.0f), 0.0f, std::sqrt(2.0f)), 1e-4f));
    // A factor of 2 is clamped to 1, so the result stops at the end value.
    EXPECT_TRUE(VecNear(Vectors::Slerp(Vectors::Right, Vectors::Forward * 3.0f, 2.0f),
                        Vectors::Forward * 3.0f, 1e-4f));
    // Opposite horizontal directions swing round horizontally and keep their length.
    const glm::vec3 swing = Vectors::Slerp(Vectors::Right * 2.0f, Vectors::Left * 2.0f, 0.5f);
    // A straight blend of opposite vectors would pass through zero at the halfway point.
    EXPECT_NEAR(glm::length(swing), 2.0f, 1e-4f);
    EXPECT_NEAR(swing.y, 0.0f, 1e-4f);
    // A zero end has no direction: plain lerp.
    EXPECT_TRUE(VecNear(Vectors::Slerp(Vectors::Zero, Vectors::Up * 4.0f, 0.25f), Vectors::Up, 1e-5f));
}

TEST(Vectors, ProjectionsReflectionAndClamping) {
    const glm::vec3 v(3, 4, 5);
    // Only the direction of the second vector counts: 40 / 100 = 0.4, and 0.4 times (0,10,0) gives
    // (0,4,0).
    EXPECT_TRUE(VecNear(Vectors::Project(v, Vectors::Up * 10.0f), glm::vec3(0, 4, 0), 1e-5f));
    // Projecting onto zero would divide by a squared length of 0, so the answer is zero.
    EXPECT_TRUE(VecNear(Vectors::Project(v, Vectors::Zero), Vectors::Zero, 0.0f));
    EXPECT_TRUE(VecNear(Vectors::ProjectOnPlane(v, Vectors::Up), glm::vec3(3, 0, 5), 1e-5f));
    EXPECT_TRUE(VecNear(Vectors::Reflect(glm::vec3(1, -1, 0), Vectors::Up), glm::vec3(1, 1, 0), 1e-6f));
    EXPECT_TRUE(VecNear(Vectors::ClampMagnitude(glm::vec3(0, 0, 10), 2.0f), glm::vec3(0, 0, 2), 1e-6f));
    // A vector already under the limit comes back unchanged, hence the tolerance of 0.
    EXPECT_TRUE(VecNear(Vectors::ClampMagnitude(glm::vec3(0, 1, 0), 2.0f), glm::vec3(0, 1, 0), 0.0f));
    EXPECT_TRUE(VecNear(Vectors::ClampMagnitude(glm::vec2(3, 4), 1.0f), glm::vec2(0.6f, 0.8f), 1e-6f));
}

TEST(Vectors, NormalizedKeepsTinyVectorsAtZero) {
    EXPECT_TRUE(VecNear(Vectors::Normalized(glm::vec3(0, 0, 3)), Vectors::Forward, 1e-6f));
    // A length of 1e-7 counts as no direction at all; scaling it up would turn rounding noise into
    // a unit vector.
    EXPECT_EQ(Vectors::Normalized(glm::vec3(1e-7f, 0, 0)), Vectors::Zero);
    EXPECT_EQ(Vectors::Normalized(Vectors::Zero), Vectors::Zero);
    EXPECT_EQ(Vectors::Normalized(glm::vec2(0, 0)), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(Vectors::Magnitude(glm::vec3(2, 3, 6)), 7.0f);
    EXPECT_FLOAT_EQ(Vectors::SqrMagnitude(glm::vec3(2, 3, 6)), 49.0f);
    EXPECT_FLOAT_EQ(Vectors::Distance(glm::vec2(1, 1), glm::vec2(4, 5)), 5.0f);
}

TEST(Vectors, ComponentWiseHelpersAndConstants) {
    EXPECT_EQ(Vectors::Scale(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6)), glm::vec3(4, 10, 18));
    EXPECT_EQ(Vectors::Min(glm::vec3(1, 5, 3), glm::vec3(4, 2, 6)), glm::vec3(1, 2, 3));
    EXPECT_EQ(Vectors::Max(glm::vec3(1, 5, 3), glm::vec3(4, 2, 6)), glm::vec3(4, 5, 6));
    // Left-handed: right x up = forward.
    EXPECT_EQ(Vectors::Cross(Vectors::Right, Vectors::Up), Vectors::Forward);
    EXPECT_EQ(Vectors::Forward, -Vectors::Back);
    EXPECT_EQ(Vectors::Up, -Vectors::Down);
    EXPECT_EQ(Vectors::Right, -Vectors::Left);
    EXPECT_EQ(Vectors::One - Vectors::One, Vectors::Zero);
    // The factor 1.5 is clamped to 1 here, while the unclamped form runs on past the end to 15.
    EXPECT_TRUE(VecNear(Vectors::Lerp(glm::vec3(0), glm::vec3(10), 1.5f), glm::vec3(10), 0.0f));
    EXPECT_TRUE(VecNear(Vectors::LerpUnclamped(glm::vec3(0), glm::vec3(10), 1.5f), glm::vec3(15), 1e-5f));
}

TEST(Vectors, MoveTowardsLandsOnTargetExactly) {
    EXPECT_TRUE(VecNear(Vectors::MoveTowards(Vectors::Zero, glm::vec3(3, 4, 0), 1.0f),
                        glm::vec3(0.6f, 0.8f, 0), 1e-6f));
    const glm::vec3 target(0.1f, 0.2f, 0.3f);
    // The target is about 0.37 away, less than the step of 1, so the target itself is returned and
    // no rounding error remains.
    EXPECT_EQ(Vectors::MoveTowards(Vectors::Zero, target, 1.0f), target);
    // Start and target coincide, so there is no direction to step along and the point must stay
    // put.
    EXPECT_EQ(Vectors::MoveTowards(glm::vec2(1, 1), glm::vec2(1, 1), 0.5f), glm::vec2(1, 1));
}

TEST(Vectors, SmoothDampApproachesWithoutOvershootAndHonoursMaxSpeed) {
    const float dt = 1.0f / 60.0f;
    const glm::vec3 target(10, -4, 2);
    glm::vec3 current(0);
    glm::vec3 velocity(0);
    float previousDistance = glm::length(target - current);
    // 300 steps of 1/60 s make 5 seconds, twenty times the smoothing time of 0.25, which leaves
    // ample time to settle within 1e-3.
    for (int i = 0; i < 300; ++i) {
        current = Vectors::SmoothDamp(current, target, velocity, 0.25f, dt);
        const float distance = glm::length(target - current);
        ASSERT_LE(distance, previousDistance + 1e-5f);
        // Stays on the segment: no sideways drift, no passing the target.
        ASSERT_GE(glm::dot(target - current, target), -1e-4f);
        previousDistance = distance;
    }
    EXPECT_TRUE(VecNear(current, target, 1e-3f));

    current = glm::vec3(0);
    // The velocity is handed back in on the next call, so speed left from the first run would leak
    // into this one.
    velocity = glm::vec3(0);
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 before = current;
        current = Vectors::SmoothDamp(current, glm::vec3(100, 0, 100), velocity, 0.1f, 3.0f, dt);
        // At 3 units per second a step may cover 3/60 = 0.05 units. The diagonal target shows that
        // the cap holds for the length of the move and not for each component separately.
        ASSERT_LE(glm::length(current - before), 3.0f * dt + 1e-4f);
    }
}

} // namespace
} // namespace engine
