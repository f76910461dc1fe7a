#include "engine/core/AnimationCurve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, LinearFollowsTheLineAndClampsOutside) {
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    struct Case {
        float time, expected;
    };
    const Case cases[] = {{1.0f, 10.0f}, {1.5f, 12.5f},  {2.0f, 15.0f},  {2.9f, 19.5f},
                          {3.0f, 20.0f}, {-5.0f, 10.0f}, {0.99f, 10.0f}, {100.0f, 20.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << "t = " << c.time;
    }
}

TEST(AnimationCurve, EaseInOutIsFlatAtBothEnds) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 4.0f);
    struct Case {
        float time, expected;
    };
    // With zero tangents the segment is value0 + (value1 - value0) * (3s^2 - 2s^3).
    const Case cases[] = {{0.0f, 0.0f},   {0.5f, 0.625f}, {1.0f, 2.0f},
                          {1.5f, 3.375f}, {2.0f, 4.0f},   {3.0f, 4.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << "t = " << c.time;
    }
    // Slow near the ends, fast in the middle.
    const float h = 0.01f;
    EXPECT_LT(curve.Evaluate(h) - curve.Evaluate(0.0f), 0.001f);
    EXPECT_LT(curve.Evaluate(2.0f) - curve.Evaluate(2.0f - h), 0.001f);
    EXPECT_GT(curve.Evaluate(1.0f + h) - curve.Evaluate(1.0f), 0.02f);
}

TEST(AnimationCurve, EmptySingleAndConstantCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve single;
    single.AddKey(2.0f, 7.0f);
    for (float t : {-1.0f, 2.0f, 10.0f})
        EXPECT_EQ(single.Evaluate(t), 7.0f);
    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    for (float t : {-1.0f, 0.3f, 5.0f})
        EXPECT_EQ(constant.Evaluate(t), 3.0f);
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 5.0f, 1.0f, 9.0f).Evaluate(0.0f), 9.0f);
}

TEST(AnimationCurve, KeysStaySortedAndTangentsShapeSegments) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(Keyframe{2.0f, 0.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey(Keyframe{0.0f, 0.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 1.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), -1); // a key already sits there
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 1.0f);
    EXPECT_EQ(curve[2].time, 2.0f);
    // A hill through (1, 1) that is flat on top.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 0.5f, 1e-5f);
    EXPECT_LT(curve.Evaluate(0.99f), 1.0f);

    // Tangents are slopes in value per second: matching slopes reproduce a straight line over a long segment.
    const AnimationCurve line({Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{4.0f, 8.0f, 2.0f, 0.0f}});
    EXPECT_NEAR(line.Evaluate(1.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3.0f), 6.0f, 1e-5f);
    // A steep out tangent overshoots the next key's value in between.
    const AnimationCurve overshoot({Keyframe{0.0f, 0.0f, 0.0f, 6.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_GT(overshoot.Evaluate(0.6f), 1.0f);
    // An infinite tangent holds the left value up to the next key.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({Keyframe{0.0f, 1.0f, 0.0f, inf}, Keyframe{1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

    EXPECT_EQ(curve.MoveKey(0, Keyframe{3.0f, 2.0f, 0.0f, 0.0f}), 2);
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe{2.0f, 0.0f, 0.0f, 0.0f}), -1);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Length(), 2);
}

} // namespace
} // namespace engine
