/*
 * Checks the float helpers against tables of inputs and hand-worked results, with a few properties
 * checked over many samples. Exact comparison is used where a result must land on a value, such as
 * a target reached, and a tolerance where rounding is expected. SmoothDamp keeps its state in a
 * velocity that the caller owns and passes back in each frame, so its tests run whole sequences of
 * frames as well as single calls.
 */
#include "engine/core/Mathf.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// The range is [0, length): -1 over 3 gives 2, and both 3 and -3 give 0, not 3.
TEST(Mathf, RepeatWrapsIntoRangeIncludingNegatives) {
    struct Case {
        float t, length, expected;
    };
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f},  {2.5f, 3.0f, 2.5f},      {3.0f, 3.0f, 0.0f},
        {7.0f, 3.0f, 1.0f},  {-1.0f, 3.0f, 2.0f},     {-3.0f, 3.0f, 0.0f},
        {-4.5f, 3.0f, 1.5f}, {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-5f)
            << "Repeat(" << c.t << ", " << c.length << ")";
    }
}

// The pattern repeats every 2 * length. With length 2, 3 is on the way back and gives 4 - 3 = 1,
// while -1 wraps to 3 and so gives 1 too.
TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    struct Case {
        float t, length, expected;
    };
    const Case cases[] = {
        {0.0f, 2.0f, 0.0f}, {1.5f, 2.0f, 1.5f}, {2.0f, 2.0f, 2.0f},  {3.0f, 2.0f, 1.0f},
        {4.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 1.0f}, {-1.0f, 2.0f, 1.0f}, {-3.0f, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.expected, 1e-5f)
            << "PingPong(" << c.t << ", " << c.length << ")";
    }
}

// The plain difference is brought into range by whole turns: 1080 to 90 is -990, and three turns
// added give 90; 0 to -190 becomes 170.
TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float current, target, expected;
    };
    const Case cases[] = {
        {0.0f, 90.0f, 90.0f},
        {90.0f, 0.0f, -90.0f},
        {350.0f, 10.0f, 20.0f},
        {10.0f, 350.0f, -20.0f},
        {1080.0f, 90.0f, 90.0f},
        {-30.0f, 30.0f, 60.0f},
        {0.0f, -190.0f, 170.0f},
        // Exactly half a turn reads +180 from either side: the range is (-180, 180].
        {0.0f, 180.0f, 180.0f},
        {0.0f, -180.0f, 180.0f},
        {180.0f, 0.0f, 180.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << "DeltaAngle(" << c.current << ", " << c.target << ")";
    }
}

// Results continue from the start angle and are not wrapped: 350 to 10 is +20 the short way, so
// halfway is 360, not 0.
TEST(Mathf, AngleInterpolationGoesTheShortWay) {
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f); // t clamped
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
    // Within reach it lands on the target as given, not on an equivalent angle.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

// The ends may be reversed: from 10 to 0, 2.5 lies at (2.5 - 10) / (0 - 10) = 0.75. Equal ends
// give 0 whatever the value, where the division would be by zero.
TEST(Mathf, InverseLerpClampsAndHandlesEqualEnds) {
    struct Case {
        float a, b, value, expected;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 5.0f, 0.5f},  {10.0f, 0.0f, 2.5f, 0.75f}, {0.0f, 10.0f, -5.0f, 0.0f},
        {0.0f, 10.0f, 15.0f, 1.0f}, {3.0f, 3.0f, 3.0f, 0.0f},   {3.0f, 3.0f, 7.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected)
            << "InverseLerp(" << c.a << ", " << c.b << ", " << c.value << ")";
    }
}

TEST(Mathf, LerpClampsButUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    // The eased fraction is 3t² - 2t³: for t = 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(Mathf, MoveTowardsStepsAndLandsExactly) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // Only 0.5 is left and the step is 3, so the target itself is returned; hence the exact
    // comparison.
    EXPECT_EQ(Mathf::MoveTowards(9.5f, 10.0f, 3.0f), 10.0f);
}

// Steps a SmoothDamp at 60 fps and records every value.
std::vector<float> RunSmoothDamp(float from, float to, float smoothTime, float maxSpeed, int frames,
                                 float dt = 1.0f / 60.0f) {
    std::vector<float> values;
    // SmoothDamp updates this on every call. It must live across the loop, or each frame would
    // start from rest.
    float velocity = 0.0f;
    float current = from;
    for (int i = 0; i < frames; ++i) {
        current = Mathf::SmoothDamp(current, to, velocity, smoothTime, maxSpeed, dt);
        values.push_back(current);
    }
    return values;
}

TEST(Mathf, SmoothDampConvergesMonotonicallyWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime;
    };
    const Case cases[] = {{0.0f, 10.0f, 0.3f}, {10.0f, -5.0f, 0.1f}, {0.0f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " over " << c.smoothTime);
        // 600 frames are ten seconds, ten times the longest smoothTime in the table, so every case
        // has time to settle.
        const std::vector<float> values = RunSmoothDamp(c.from, c.to, c.smoothTime, Mathf::Infinity, 600);
        // Multiplying by the direction lets one pair of checks serve rising and falling cases: for
        // 10 to -5 a drop counts as progress.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        float previous = c.from;
        for (float v : values) {
            ASSERT_GE((v - previous) * direction, 0.0f) << "moved backwards";
            ASSERT_LE((v - c.to) * direction, 0.0f) << "passed the target";
            previous = v;
        }
        EXPECT_NEAR(values.back(), c.to, 1e-3f);
        // Roughly smoothTime to get most of the way: well on the move, not yet there.
        const float atSmoothTime = values[static_cast<size_t>(c.smoothTime * 60.0f) - 1];
        // The signed distance makes this run from 0 to 1 either way: from 10 to -5, a value of 0
        // gives -10 / -15, about 0.67.
        const float progress = (atSmoothTime - c.from) / (c.to - c.from);
        EXPECT_GT(progress, 0.3f);
        EXPECT_LT(progress, 0.9f);
    }
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndLongFrames) {
    const float dt = 1.0f / 60.0f;
    // 120 frames are two seconds, so at 5 units per second at most 10 of the 100 units are covered
    // and the target stays far off throughout.
    const std::vector<float> limited = RunSmoothDamp(0.0f, 100.0f, 0.1f, 5.0f, 120);
    float previous = 0.0f;
    for (float v : limited) {
        EXPECT_LE(v - previous, 5.0f * dt + 1e-4f);
        previous = v;
    }
    // Close to the limit once under way, and never faster than 5 units per second overall.
    EXPECT_GT(limited.back() - limited[limited.size() - 2], 0.8f * 5.0f * dt);
    // The gap between 8.5 and the possible 10 leaves room for getting up to speed.
    EXPECT_GT(limited.back(), 8.5f);
    EXPECT_LE(limited.back(), 10.0f);

    // Arriving fast, a frame would step past the target; it stops on it with no velocity left.
    float velocity = 100.0f;
    // At 100 units per second a frame of 0.1 s could cover 10 units, with the target only 1 away.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -100.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, -1.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), -1.0f);
    // A frame much longer than smoothTime lands close to the target without passing it.
    velocity = 0.0f;
    // The frame is twenty times smoothTime.
    const float longFrame = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.05f, Mathf::Infinity, 1.0f);
    EXPECT_LE(longFrame, 1.0f);
    EXPECT_GT(longFrame, 0.99f);

    // The short form has no speed limit and takes the frame time last.
    velocity = 0.0f;
    // Each call writes to the velocity it is given, so the two compared calls need one each; with
    // a shared one the first would change the second's input.
    float withLimit = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, dt),
              Mathf::SmoothDamp(0.0f, 10.0f, withLimit, 0.3f, Mathf::Infinity, dt));

    // A paused frame leaves value and velocity as they are.
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
}

// A tie goes to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
// Floor and ceil go by direction, not size, so -2.6 floors to -3 and ceils to -2.
TEST(Mathf, RoundingTiesGoToEven) {
    struct Case {
        float f;
        int round, floor, ceil;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},     {2.5f, 2, 2, 3},   {3.5f, 4, 3, 4},
        {2.4f, 2, 2, 3},     {2.6f, 3, 2, 3},     {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2}, {-2.6f, -3, -3, -2}, {4.0f, 4, 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.f), c.round) << c.f;
        EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor) << c.f;
        EXPECT_EQ(Mathf::CeilToInt(c.f), c.ceil) << c.f;
    }
    // A float outside the range of int, or NaN, has no defined conversion in C++, so the function
    // must settle these itself: too large gives the largest int, NaN gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), 2147483647);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, SignApproximatelyAndConstants) {
    // Zero counts as positive, negative zero included, so the result is never 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    // The gap allowed near 1 lies between 5e-7 and 1e-5. At one million a gap of 0.5 is the same
    // 5e-7 in proportion, so it passes as well.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f)); // relative tolerance
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    // Near zero the tolerance shrinks to the scale of Epsilon, so even 1e-30 is told apart from 0.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f); // nothing smaller is representable
    EXPECT_NEAR(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    EXPECT_EQ(Mathf::PerlinNoise(3.7f, -12.25f), Mathf::PerlinNoise(3.7f, -12.25f));
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(4.0f, -2.0f), 0.5f); // lattice points are zero crossings

    // Each starts at the opposite end of the range, so samples can only narrow towards the true
    // extremes.
    float minValue = 1.0f;
    float maxValue = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        // x runs from -50 to about 58, so cells on both sides of zero are read; y cycles through
        // 37 offsets from 7 to about 11.
        const float x = -50.0f + static_cast<float>(i) * 0.0271f;
        const float y = 7.0f + static_cast<float>(i % 37) * 0.113f;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        // Camera shake reads it along a path; neighbouring samples must be close.
        ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f) << x << ", " << y;
        minValue = std::min(minValue, n);
        maxValue = std::max(maxValue, n);
    }
    // A function that returned 0.5 everywhere would pass all the checks above; these two demand a
    // real spread.
    EXPECT_LT(minValue, 0.3f);
    EXPECT_GT(maxValue, 0.7f);
}

} // namespace
} // namespace engine
