/*
 * Checks Random by exact values where the sequence matters and by sampling where only the range or
 * distribution does. The generator keeps one state behind static calls, so each test seeds or sets
 * it before relying on a draw and needs nothing from the tests before it. Saving and restoring
 * that state is also how draws are counted and replayed. Changing the seeding, the draw formula or
 * the number of draws per call breaks the fixed numbers here.
 */
#include "engine/core/Random.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// s0 = 0 makes the next draw s3 ^ (s3 >> 19), so these states force the draw's value.
constexpr Random::State DrawsZero{0, 1, 0, 0};
// 0xFFFFE000 >> 19 is 0x1FFF, which fills exactly the 13 low bits that are clear, so the xor gives
// 0xFFFFFFFF. s1 plays no part in this draw.
constexpr Random::State DrawsAllOnes{0, 1, 0, 0xFFFFE000u};

TEST(RandomTest, SeedingFollowsTheDocumentedScheme) {
    Random::InitState(42);
    EXPECT_EQ(Random::GetState(), (Random::State{42u, 0xb93c8a93u, 0x49105700u, 0xf3015301u}));
    Random::InitState(-1);
    // s0 holds the seed's 32-bit pattern, so a negative seed is valid and -1 becomes all ones.
    EXPECT_EQ(Random::GetState().s0, 0xFFFFFFFFu);
}

TEST(RandomTest, SixtyFourBitSeedsKeepTheLowSeedsDrawsAndGiveEveryHighHalfItsOwnState) {
    for (std::uint64_t low : {0ull, 42ull, 0xFFFFFFFFull}) {
        // Going through uint32_t keeps the bit pattern: 0xFFFFFFFF becomes the int seed -1, which
        // must give the same state as the 64-bit seed with a zero high half.
        Random::InitState(static_cast<int>(static_cast<std::uint32_t>(low)));
        const auto narrow = Random::GetState();
        Random::InitState64(low);
        EXPECT_EQ(Random::GetState(), narrow) << low;
    }
    Random::InitState64(42);
    const auto low = Random::GetState();
    Random::InitState64((1ull << 32) | 42);
    const auto high = Random::GetState();
    EXPECT_NE(high, low);
    // The high half, 1 here, is xored into s1, so a zero high half leaves the narrow seeding
    // unchanged.
    EXPECT_EQ(high.s1, low.s1 ^ 1u);
    Random::InitState64(std::numeric_limits<std::uint64_t>::max());
    const auto top = Random::GetState();
    EXPECT_NE(top, high);
    // Xorshift can never leave an all-zero state and would draw zeros forever, so seeding must not
    // produce one.
    EXPECT_NE(top, (Random::State{0, 0, 0, 0}));
}

TEST(RandomTest, DrawsAreXorshift128) {
    struct Case {
        int seed;
        std::vector<std::uint32_t> draws;
    };
    const Case cases[] = {
        {0, {1900725526u, 1900725046u, 559298752u, 107093222u}},
        {42, {4076870683u, 2922739962u, 1700172395u, 2620808347u}},
        {23454, {2939996076u, 409746967u, 421379518u, 2708404277u}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        Random::InitState(c.seed);
        for (auto expected : c.draws)
            EXPECT_EQ(Random::NextUInt(), expected);
    }
    // The seeded level order rests on this exact sequence of Range(0, n) picks.
    Random::InitState(23454);
    std::vector<int> picks;
    for (int i = 0; i < 8; ++i)
        picks.push_back(Random::Range(0, 10));
    // A pick scales the draw instead of taking a remainder. The first draw for this seed,
    // 2939996076, is 0.68 of 2^32 and gives 6; the second, 409746967, is 0.095 and gives 0, where
    // a remainder would give 7.
    EXPECT_EQ(picks, (std::vector<int>{6, 0, 0, 6, 9, 5, 3, 7}));
}

TEST(RandomTest, SameSeedGivesSameSequenceAndOthersDiffer) {
    auto sequence = [](int seed) {
        Random::InitState(seed);
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 64; ++i)
            out.push_back(Random::NextUInt());
        return out;
    };
    EXPECT_EQ(sequence(17), sequence(17));
    EXPECT_NE(sequence(17), sequence(18));
}

TEST(RandomTest, RestoringTheStateReplaysTheDraws) {
    Random::InitState(5);
    // One draw moves the state on, so the state saved next is from mid-sequence and not just what
    // the seed gives.
    Random::Range(0, 100);
    auto saved = Random::GetState();
    auto run = [] {
        std::vector<float> out;
        out.push_back(static_cast<float>(Random::Range(-50, 50)));
        out.push_back(Random::Range(1.0f, 2.0f));
        out.push_back(Random::Value());
        auto v = Random::InsideUnitSphere();
        out.insert(out.end(), {v.x, v.y, v.z});
        auto q = Random::Rotation();
        out.insert(out.end(), {q.x, q.y, q.z, q.w});
        return out;
    };
    auto first = run();
    Random::SetState(saved);
    // The floats are compared exactly, since the same state must replay the same bits.
    EXPECT_EQ(run(), first);
}

TEST(RandomTest, EachCallUsesItsDocumentedNumberOfDraws) {
    struct Case {
        std::string name;
        std::function<void()> call;
        int draws;
    };
    // Empty, reversed and equal ranges still use up one draw, so a range that collapses does not
    // shift the results that follow it.
    const std::vector<Case> cases = {
        {"Range(int)", [] { Random::Range(0, 10); }, 1},
        {"Range(int) empty", [] { Random::Range(3, 3); }, 1},
        {"Range(int) reversed", [] { Random::Range(9, 2); }, 1},
        {"Range(float)", [] { Random::Range(0.0f, 1.0f); }, 1},
        {"Range(float) equal", [] { Random::Range(2.0f, 2.0f); }, 1},
        {"Value", [] { Random::Value(); }, 1},
        {"InsideUnitCircle", [] { Random::InsideUnitCircle(); }, 2},
        {"OnUnitSphere", [] { Random::OnUnitSphere(); }, 2},
        {"InsideUnitSphere", [] { Random::InsideUnitSphere(); }, 3},
        {"Rotation", [] { Random::Rotation(); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Random::InitState(99);
        // The expected state comes from the same seed advanced by plain draws; matching all of it
        // shows the call used exactly that many.
        for (int i = 0; i < c.draws; ++i)
            Random::NextUInt();
        auto expected = Random::GetState();
        Random::InitState(99);
        c.call();
        EXPECT_EQ(Random::GetState(), expected);
    }
}

TEST(RandomTest, IntRangeExcludesMaxAndReturnsMinWhenEmpty) {
    struct Case {
        int min, max;
        Random::State state;
        int expected;
    };
    // The span from lo to hi is 2^32 - 1, too wide for int, so the width and the offset have to be
    // worked out unsigned or in a wider type.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // For (-3, 3) the all-ones draw picks offset 5 of 6 values, giving 2. When max is not above
    // min, the result is min.
    const Case cases[] = {
        {0, 10, DrawsZero, 0},    {0, 10, DrawsAllOnes, 9}, {-3, 3, DrawsZero, -3},
        {-3, 3, DrawsAllOnes, 2}, {0, 1, DrawsAllOnes, 0},  {5, 5, DrawsAllOnes, 5},
        {7, 3, DrawsAllOnes, 7},  {lo, hi, DrawsZero, lo},  {lo, hi, DrawsAllOnes, hi - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ", " + std::to_string(c.max));
        Random::SetState(c.state);
        EXPECT_EQ(Random::Range(c.min, c.max), c.expected);
    }

    Random::InitState(1);
    bool sawMin = false, sawLast = false;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        sawMin |= v == -3;
        sawLast |= v == 2;
    }
    EXPECT_TRUE(sawMin && sawLast);
}

TEST(RandomTest, FloatRangeAndValueIncludeBothEnds) {
    struct Case {
        float min, max;
        Random::State state;
        float expected;
    };
    // The all-ones draw must return max itself, with no rounding error even for -0.3 to 0.7.
    // Reversed bounds run from min down to max, unlike the int overload, which returns min.
    const Case cases[] = {
        {1.0f, 2.0f, DrawsZero, 1.0f},    {1.0f, 2.0f, DrawsAllOnes, 2.0f}, {-0.3f, 0.7f, DrawsAllOnes, 0.7f},
        {2.5f, 2.5f, DrawsAllOnes, 2.5f}, {5.0f, 1.0f, DrawsZero, 5.0f},    {5.0f, 1.0f, DrawsAllOnes, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ", " + std::to_string(c.max));
        Random::SetState(c.state);
        EXPECT_EQ(Random::Range(c.min, c.max), c.expected);
    }
    Random::SetState(DrawsZero);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::SetState(DrawsAllOnes);
    EXPECT_EQ(Random::Value(), 1.0f);

    Random::InitState(2);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(-0.3f, 0.7f);
        ASSERT_GE(v, -0.3f);
        ASSERT_LE(v, 0.7f);
        sum += Random::Value();
    }
    // The mean of 10000 even draws strays by about 0.003, so 0.02 leaves wide room, and the fixed
    // seed makes the outcome repeatable.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(RandomTest, GeometricDrawsStayInTheirShapes) {
    Random::InitState(3);
    double circleRadius = 0, ballRadius = 0;
    for (int i = 0; i < 2000; ++i) {
        float c = glm::length(Random::InsideUnitCircle());
        float s = glm::length(Random::OnUnitSphere());
        float b = glm::length(Random::InsideUnitSphere());
        glm::quat q = Random::Rotation();
        ASSERT_LE(c, 1.0f + 1e-6f);
        ASSERT_NEAR(s, 1.0f, 1e-5f);
        ASSERT_LE(b, 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // The mean radius exposes clustering that the bounds above miss: a radius drawn evenly
        // from 0 to 1 would average 0.5 and crowd the centre.
        circleRadius += c;
        ballRadius += b;
    }
    // Uniform over the area / volume: mean radius 2/3 for the disc, 3/4 for the ball.
    EXPECT_NEAR(circleRadius / 2000, 2.0 / 3.0, 0.02);
    EXPECT_NEAR(ballRadius / 2000, 0.75, 0.02);
}

} // namespace
} // namespace engine
