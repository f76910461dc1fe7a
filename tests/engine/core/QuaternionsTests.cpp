/*
 * Pins down the conventions of the Quaternions helpers: turn order, angle ranges, behaviour at the
 * poles, short-way blending and the results for zero input. Rotations are compared by the angle
 * between them, so q and -q count as equal, while Euler triples are compared around the circle.
 * The axis table fixes what Euler means, and later tests use Euler to build both inputs and
 * expected values, so a failure there can make the others fail too. No state passes between tests.
 */
#include "engine/core/Mathf.h"
#include "engine/core/Quaternions.h"
#include "engine/core/Vectors.h"
#include "support/VectorAsserts.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using engine::testing::VecNear;

::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                        float degrees = 1e-2f) {
    const float angle = Quaternions::Angle(actual, expected);
    // A NaN angle fails this comparison and so lands in the failure branch instead of passing.
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << angle
                                         << " degrees from " << ::testing::PrintToString(expected);
}

::testing::AssertionResult SameAngles(const glm::vec3& actual, const glm::vec3& expected) {
    for (int i = 0; i < 3; ++i) {
        // The difference is taken around the circle, so 359.995 against 0 is 0.005 off and passes.
        // A caller that cares about the range itself must check it separately.
        if (std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) > 1e-2f) {
            return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual)
                                                 << ", expected " << ::testing::PrintToString(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Quaternions, EulerAxesAndOrderOfApplication) {
    struct Case {
        glm::vec3 euler, input, expected;
    };
    // A turn of +90 takes +Z to -Y about x, +Z to +X about y, and +X to +Y about z. The
    // single-axis rows fix these signs before the combined rows rely on them.
    const Case cases[] = {
        {{90, 0, 0}, Vectors::Forward, Vectors::Down},
        {{0, 90, 0}, Vectors::Forward, Vectors::Right},
        {{0, 0, 90}, Vectors::Right, Vectors::Up},
        {{0, -90, 0}, Vectors::Forward, Vectors::Left},
        // Combined turns tell the order apart: z first, then x, then y.
        {{90, 90, 0}, Vectors::Forward, Vectors::Down},  // y then x would give +X
        {{0, 90, 90}, Vectors::Right, Vectors::Up},      // y then z would give -Z
        {{90, 0, 90}, Vectors::Right, Vectors::Forward}, // x then z would give +Y
        {{90, 90, 90}, Vectors::Right, Vectors::Right},  // X->Y (z), Y->Z (x), Z->X (y)
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(Quaternions::Euler(c.euler) * c.input, c.expected, 1e-5f))
            << "Euler" << ::testing::PrintToString(c.euler);
    }
    // A quaternion product applies its rightmost factor first, so this spells out z, then x, then
    // y. Three different angles keep a swapped order from giving the same result by symmetry.
    EXPECT_TRUE(
        SameRotation(Quaternions::Euler(10, 20, 30),
                     Quaternions::AngleAxis(20, Vectors::Up) * Quaternions::AngleAxis(10, Vectors::Right) *
                         Quaternions::AngleAxis(30, Vectors::Forward),
                     1e-4f));
}

TEST(Quaternions, EulerAnglesReadsBackInZeroTo360) {
    struct Case {
        glm::vec3 input, expected;
    };
    // Worked example: x = 100 tips forward past straight down, so it points backwards and 80
    // degrees below the horizon, with up inverted. With x held to 90 at most, that reads as 80
    // with y and z both 180. In the pole rows, 30 - 20 gives y = 10 and 30 + 20 gives y = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 400}, {0, 0, 40}},
        {{45, 200, -30}, {45, 200, 330}},
        // x stays in [-90, 90] (read as [0, 90] or [270, 360)): a half turn about x reads as y and z half
        // turns.
        {{180, 0, 0}, {0, 180, 180}},
        {{100, 0, 0}, {80, 180, 180}},
        // Gimbal lock: at x = +90 only y - z matters, at x = -90 only y + z; z reads 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 angles = Quaternions::EulerAngles(Quaternions::Euler(c.input));
        EXPECT_TRUE(SameAngles(angles, c.expected)) << "Euler" << ::testing::PrintToString(c.input);
        // SameAngles would accept -10 for 350, so the half-open range [0, 360) needs its own
        // check.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
    }
}

TEST(Quaternions, EulerAnglesRoundTripsThroughEuler) {
    // The steps are exact in float, so the loops hit both ends and the poles at x = -90 and 90
    // without drift: 17 * 9 * 13 = 1989 triples.
    for (float x = -180.0f; x <= 180.0f; x += 22.5f) {
        for (float y = -180.0f; y <= 180.0f; y += 45.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 30.0f) {
                const glm::quat q = Quaternions::Euler(x, y, z);
                // Rotations are compared, not angles, because several triples name one rotation:
                // (180, 0, 0) reads back as (0, 180, 180).
                EXPECT_TRUE(SameRotation(Quaternions::Euler(Quaternions::EulerAngles(q)), q))
                    << x << ", " << y << ", " << z;
            }
        }
    }
    // Just off the gimbal pole.
    for (float x : {89.9f, 89.999f, -89.99f}) {
        // At 89.999 the cosine of x is only about 0.000017, so y and z are hard to tell apart in
        // float. Only the combined rotation has to survive the round trip.
        const glm::quat q = Quaternions::Euler(x, 40.0f, 15.0f);
        EXPECT_TRUE(SameRotation(Quaternions::Euler(Quaternions::EulerAngles(q)), q)) << x;
    }
}

TEST(Quaternions, LookRotationAlongAxes) {
    struct Case {
        glm::vec3 forward, up, expectedUp;
        glm::vec3 expectedEuler;
    };
    // The scaled row shows that the lengths of forward and up do not matter. For up (0, 1, 1),
    // dropping the part along forward leaves (0, 1, 0). A roll of 270 about z carries +Y to +X,
    // which is why up = Right reads as z = 270.
    const Case cases[] = {
        {Vectors::Forward, Vectors::Up, Vectors::Up, {0, 0, 0}},
        {Vectors::Right, Vectors::Up, Vectors::Up, {0, 90, 0}},
        {Vectors::Back, Vectors::Up, Vectors::Up, {0, 180, 0}},
        {Vectors::Left * 3.0f, Vectors::Up * 0.5f, Vectors::Up, {0, 270, 0}},
        // Looking straight down or up with the default up: the shortest turn from +Z.
        {Vectors::Down, Vectors::Up, Vectors::Forward, {90, 0, 0}},
        {Vectors::Up, Vectors::Up, Vectors::Back, {270, 0, 0}},
        // Up is bent to be square to forward; a sideways up rolls about forward.
        {Vectors::Forward, glm::vec3(0, 1, 1), Vectors::Up, {0, 0, 0}},
        {Vectors::Forward, Vectors::Right, Vectors::Right, {0, 0, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward " << ::testing::PrintToString(c.forward) << " up "
                                          << ::testing::PrintToString(c.up));
        const glm::quat q = Quaternions::LookRotation(c.forward, c.up);
        // The rotated axis has unit length while a forward input may not, as with Left * 3, so the
        // input is normalized before comparing.
        EXPECT_TRUE(VecNear(q * Vectors::Forward, glm::normalize(c.forward), 1e-5f));
        EXPECT_TRUE(VecNear(q * Vectors::Up, c.expectedUp, 1e-5f));
        EXPECT_TRUE(SameRotation(q, Quaternions::Euler(c.expectedEuler)));
    }
    // A zero forward gives no direction to look in; the answer must be exactly Identity, not NaN.
    EXPECT_EQ(Quaternions::LookRotation(Vectors::Zero), Quaternions::Identity);
}

TEST(Quaternions, FromToRotationIncludingOppositeVectors) {
    struct Case {
        glm::vec3 from, to;
    };
    // Opposite vectors have no single turning axis, as any axis square to them gives a valid half
    // turn. The checks therefore look at where the vector lands and how far it turned, never at
    // the axis.
    const Case cases[] = {
        {Vectors::Forward, Vectors::Right},     {Vectors::Up, glm::vec3(1, 1, 1)},
        {Vectors::Right * 5.0f, Vectors::Left}, {Vectors::Forward, Vectors::Back},
        {Vectors::Up, Vectors::Down},           {glm::vec3(1, 2, 3), glm::vec3(-1, -2, -3)},
    };
    for (const Case& c : cases) {
        const glm::quat q = Quaternions::FromToRotation(c.from, c.to);
        EXPECT_TRUE(VecNear(q * glm::normalize(c.from), glm::normalize(c.to), 1e-5f))
            << ::testing::PrintToString(c.from) << " -> " << ::testing::PrintToString(c.to);
        // Landing on the target is not enough: an added twist about it would pass the check above
        // but widen the angle. Equality with the angle between the vectors makes this the shortest
        // turn.
        EXPECT_NEAR(Quaternions::Angle(q, Quaternions::Identity), Vectors::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_EQ(Quaternions::FromToRotation(Vectors::Zero, Vectors::Up), Quaternions::Identity);
}

TEST(Quaternions, SlerpAndLerpTakeTheShortWayAndClamp) {
    // These headings are 20 degrees apart through 0 and 340 the other way, so the halfway point is
    // 0 by the short way and 180 by the long one.
    const glm::quat a = Quaternions::Euler(0, 10, 0);
    const glm::quat b = Quaternions::Euler(0, 350, 0);
    EXPECT_TRUE(SameRotation(Quaternions::Slerp(a, b, 0.5f), Quaternions::Identity));
    EXPECT_TRUE(SameRotation(Quaternions::Lerp(a, b, 0.5f), Quaternions::Identity));
    // The same rotation written with the opposite sign is no detour either.
    EXPECT_TRUE(SameRotation(Quaternions::Slerp(a, -b, 0.5f), Quaternions::Identity));
    // Factors outside [0, 1] are clamped to the nearer end: 3 gives b, and -1 gives a below.
    EXPECT_TRUE(SameRotation(Quaternions::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternions::Lerp(a, b, -1.0f), a));

    const glm::quat from = Quaternions::Identity;
    const glm::quat to = Quaternions::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternions::Slerp(from, to, 0.25f), Quaternions::Euler(0, 22.5f, 0)));
    // Without the clamp the turn carries on past the target: 1.5 * 90 = 135.
    EXPECT_TRUE(SameRotation(Quaternions::SlerpUnclamped(from, to, 1.5f), Quaternions::Euler(0, 135, 0)));
    // A plain componentwise blend halfway to a 90 degree turn has length of about 0.924, so Lerp
    // has to normalize its result.
    EXPECT_NEAR(glm::length(Quaternions::Lerp(from, to, 0.5f)), 1.0f, 1e-6f);
}

TEST(Quaternions, RotateTowardsStepsByAtMostMaxDegrees) {
    const glm::quat from = Quaternions::Euler(0, 0, 0);
    const glm::quat to = Quaternions::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternions::RotateTowards(from, to, 30.0f), Quaternions::Euler(0, 30, 0)));
    // When the step covers the remaining angle the target comes back exactly, without overshoot.
    // The next check covers a remaining angle of zero, where dividing by it would give NaN.
    EXPECT_EQ(Quaternions::RotateTowards(from, to, 120.0f), to);
    EXPECT_EQ(Quaternions::RotateTowards(to, to, 1.0f), to);
}

TEST(Quaternions, AngleInverseRotateAndAngleAxis) {
    EXPECT_NEAR(Quaternions::Angle(Quaternions::Euler(0, 30, 0), Quaternions::Euler(0, -30, 0)), 60.0f,
                1e-3f);
    EXPECT_NEAR(Quaternions::Angle(Quaternions::Euler(0, 0, 0), Quaternions::Euler(0, 270, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternions::Angle(Quaternions::Euler(10, 20, 30), -Quaternions::Euler(10, 20, 30)), 0.0f,
                1e-3f);
    // The cosine of half this angle differs from 1 by about 4e-9, less than float can hold, so an
    // angle taken from the arccosine of a float dot product would read 0 and fail.
    EXPECT_NEAR(Quaternions::Angle(Quaternions::Identity, Quaternions::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);

    const glm::quat q = Quaternions::Euler(25, -60, 110);
    const glm::vec3 v(1, 2, 3);
    EXPECT_TRUE(VecNear(Quaternions::Rotate(Quaternions::Inverse(q), Quaternions::Rotate(q, v)), v, 1e-5f));
    // The tolerance of 0 asks Rotate for the same result as the operator, not just a close one.
    EXPECT_TRUE(VecNear(Quaternions::Rotate(q, v), q * v, 0.0f));

    float degrees = 0.0f;
    glm::vec3 axis(0.0f);
    // A negative turn reads back as a positive angle about the flipped axis: -40 about up is 40
    // about down.
    Quaternions::ToAngleAxis(Quaternions::AngleAxis(-40.0f, Vectors::Up), degrees, axis);
    EXPECT_NEAR(degrees, 40.0f, 1e-3f);
    EXPECT_TRUE(VecNear(axis, Vectors::Down, 1e-5f));
    EXPECT_NEAR(Quaternions::Dot(Quaternions::Identity, Quaternions::Identity), 1.0f, 0.0f);
    // A zero quaternion has no length to divide by, so Identity stands in for it.
    EXPECT_EQ(Quaternions::Normalize(glm::quat(0, 0, 0, 0)), Quaternions::Identity);
    EXPECT_NEAR(glm::length(Quaternions::Normalize(glm::quat(2, 0, 1, 0))), 1.0f, 1e-6f);
}

} // namespace
} // namespace engine
