/*
 * Samples EvaluateEase, which maps progress from 0 to 1 to an eased value, directly and without
 * any tween or engine. One test checks both ends of every listed curve, one compares single points
 * with values worked out from the formulas, and the others vary the two optional parameters. Those
 * mean something different in each family: overshoot for back, amplitude and period for elastic,
 * number of flashes and shape for flash.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Kept by hand: a new Ease value is not covered by the end point test until it is added here.
const Ease allEases[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,  Ease::Flash,   Ease::InFlash,  Ease::OutFlash,   Ease::InOutFlash,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : allEases) {
        // The tolerance is looser at 0 than at 1 because an exponential curve need not start
        // exactly at 0: the formula 2^(10(t-1)) gives 2^-10, about 0.00098, which is just inside.
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-3f) << static_cast<int>(ease);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-5f) << static_cast<int>(ease);
    }
}

TEST(Ease, PennerCurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The in-out rows follow from the in curve run at double speed over half the height:
    // in-out-quad at 0.25 is 0.5 * 0.5^2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. In and out
    // curves mirror each other, so in-bounce at 0.5 is 1 - 0.765625 = 0.234375, and the two back
    // values at 0.5 add up to 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.75f, 0.97265625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutBack, 0.25f, 0.8174097f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.75f, 1.0641366f},
        {Ease::InBack, 0.5f, -0.0876975f},
        // Elastic with the default period: out-elastic at a quarter period past t = 0.
        {Ease::OutElastic, 0.075f, 1.0f},
        {Ease::OutElastic, 0.15f, 1.0f + std::pow(2.0f, -1.5f) * std::sin(0.075f * 6.2831853f / 0.3f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

// In-back is t^2 * ((s + 1) * t - s) with overshoot s. At t = 0.3 an overshoot of 3 gives 0.09 *
// (1.2 - 3) = -0.162, the default about -0.080, and 0 leaves t^3 = 0.027.
TEST(Ease, BackOvershootIsTunable) {
    // The overshoot parameter deepens the dip below 0 of in-back.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, 3.0f), EvaluateEase(Ease::InBack, 0.3f));
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.3f, 0.0f), 0.027f, 1e-6f); // overshoot 0 is a cubic
}

TEST(Ease, ElasticPeriodAndAmplitude) {
    // A shorter period swings more often; the sign of the first swing changes at different times.
    int signChangesDefault = 0, signChangesShort = 0;
    float lastDefault = 0.0f, lastShort = 0.0f;
    // Leaves out t = 0 and t = 1, where the curve sits at its fixed end points and is not
    // swinging.
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        // Out-elastic swings around its end value 1, so taking 1 away turns each crossing into a
        // change of sign.
        const float d = EvaluateEase(Ease::OutElastic, t) - 1.0f;
        const float s = EvaluateEase(Ease::OutElastic, t, 1.0f, 0.1f) - 1.0f;
        // The first sample has no predecessor to compare with, hence the check on i.
        if (i > 1 && (d > 0) != (lastDefault > 0)) ++signChangesDefault;
        if (i > 1 && (s > 0) != (lastShort > 0)) ++signChangesShort;
        lastDefault = d;
        lastShort = s;
    }
    EXPECT_GT(signChangesShort, signChangesDefault);
    // Amplitudes below 1 count as 1.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.2f, 0.5f, 0.3f), EvaluateEase(Ease::OutElastic, 0.2f));
}

TEST(Ease, FlashHitsTheEndValueTheGivenNumberOfTimes) {
    // The first two fields are passed as the two optional parameters of EvaluateEase; the other
    // two are what the sampled curve must show.
    struct Case {
        float flashes, shape;
        int hits;
        float deepestReturn; // lowest value after the first hit
    };
    const Case cases[] = {{1.0f, 0.0f, 1, 1.0f},
                          {2.0f, 0.0f, 2, 0.0f},
                          {3.0f, 0.0f, 3, 0.0f},
                          {3.0f, 0.5f, 3, 0.5f},
                          {3.0f, 1.0f, 1, 1.0f}};
    for (const Case& c : cases) {
        int hits = 0;
        bool atTop = false;
        bool passedFirstHit = false;
        float deepest = 1.0f;
        // With 3000 steps a sample falls exactly on t = 1/3 (i = 1000), the first peak of the
        // two-flash curve, so peaks are not missed between samples.
        for (int i = 0; i <= 3000; ++i) {
            const float v = EvaluateEase(Ease::Flash, i / 3000.0f, c.flashes, c.shape);
            const bool top = v > 0.99f;
            // Counts entries into the zone above 0.99, not samples in it, so a peak several
            // samples wide is one hit. With shape 1 the curve stays up after its first peak and
            // gives one hit for three flashes.
            if (top && !atTop) ++hits;
            atTop = top;
            // Looked at before the flag is set, so the hit itself is left out. The flag needs
            // 0.99999 rather than 0.99: otherwise samples still rising, such as 0.991, would count
            // as a return and fail the cases that expect 1.0.
            if (passedFirstHit) deepest = std::min(deepest, v);
            if (v >= 0.99999f) passedFirstHit = true;
        }
        EXPECT_EQ(hits, c.hits) << c.flashes << " flashes, shape " << c.shape;
        EXPECT_NEAR(deepest, c.deepestReturn, 2e-3f) << c.flashes << " flashes, shape " << c.shape;
    }
    // The default is two hits; in-out flash eases the progress, so it is slower at the ends.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
    EXPECT_LT(EvaluateEase(Ease::InOutFlash, 0.1f), EvaluateEase(Ease::Flash, 0.1f));
}

} // namespace
} // namespace engine
