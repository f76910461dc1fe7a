/*
 * Pins down how the collection helpers use the shared random generator: which element they pick
 * and how many draws they take. The fixture works out the expected outcome first, drawing from the
 * current state and then restoring it, so the call under test sees the same numbers. Expectations
 * therefore have to be computed before the call, and comparing generator states afterwards shows
 * whether a draw was added or lost. The neighbour and tail helpers at the end are checked by plain
 * values alone.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "template/foundation/extensions/IEnumerableExtensions.h"

using engine::Random;
using templ::IEnumerableExtensions;

namespace {

class CollectionHelpers : public ::testing::Test {
protected:
    // The state after n more raw draws from the current one, without disturbing it.
    static Random::State After(int n) {
        const Random::State saved = Random::GetState();
        // Raw draws stand in for Range() calls here: the state comparisons in the tests rest on
        // each Range() using up exactly one of them.
        for (int i = 0; i < n; ++i)
            Random::NextUInt();
        const Random::State after = Random::GetState();
        Random::SetState(saved);
        return after;
    }
    // The draws Range(0, bound) would give, in order, from the current state.
    static std::vector<int> Draws(const std::vector<int>& bounds) {
        const Random::State saved = Random::GetState();
        std::vector<int> out;
        for (int bound : bounds)
            out.push_back(Random::Range(0, bound));
        Random::SetState(saved);
        return out;
    }

    engine::Engine engine;
};

} // namespace

TEST_F(CollectionHelpers, ShuffleSwapsFromTheEndWithOneDrawPerStep) {
    for (int seed : {1, 7, 2024}) {
        Random::InitState(seed);
        std::vector<std::string> list = {"a", "b", "c", "d", "e"};
        // n = 5: k from [0, 5), swap(k, 4); then [0, 4) with 3; [0, 3) with 2; [0, 2) with 1.
        const std::vector<int> k = Draws({5, 4, 3, 2});
        std::vector<std::string> expected = list;
        // Repeats the shuffle by hand. If the first draw is 1, "b" and "e" change places and give
        // a, e, c, d, b; the last place is then settled and the next draw chooses among the first
        // four.
        for (int step = 0; step < 4; ++step)
            std::swap(expected[k[step]], expected[4 - step]);
        // Has to be taken before Shuffle() runs, because After() counts from the current state.
        const Random::State end = After(4);
        IEnumerableExtensions::Shuffle(list);
        EXPECT_EQ(list, expected) << seed;
        EXPECT_EQ(Random::GetState(), end);
    }
}

TEST_F(CollectionHelpers, ShuffleOfTwoDrawsOnceAndOfOneOrNoneDrawsNothing) {
    Random::InitState(3);
    std::vector<int> two = {10, 20};
    const int k = Draws({2})[0];
    const Random::State one = After(1);
    IEnumerableExtensions::Shuffle(two);
    // A draw of 0 swaps the two elements; a draw of 1 swaps the last one with itself and leaves
    // the order alone.
    EXPECT_EQ(two, k == 0 ? (std::vector<int>{20, 10}) : (std::vector<int>{10, 20}));
    EXPECT_EQ(Random::GetState(), one);

    const Random::State before = Random::GetState();
    std::vector<int> single = {1};
    std::vector<int> empty;
    IEnumerableExtensions::Shuffle(single);
    IEnumerableExtensions::Shuffle(empty);
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(CollectionHelpers, SeededShuffleIsTheSameEveryRun) {
    std::vector<std::vector<int>> orders;
    for (int run = 0; run < 2; ++run) {
        // Seeded again for each run, as the second would otherwise carry on from where the first
        // left the generator.
        Random::InitState(99);
        std::vector<int> levels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        IEnumerableExtensions::Shuffle(levels);
        orders.push_back(levels);
    }
    EXPECT_EQ(orders[0], orders[1]);
}

TEST_F(CollectionHelpers, GetRandomPicksByOneDrawOverTheMatchingElements) {
    Random::InitState(5);
    const std::vector<int> list = {1, 2, 3, 4, 5, 6};
    const int i = Draws({6})[0];
    EXPECT_EQ(IEnumerableExtensions::GetRandom(list), list[i]);

    const std::vector<int> even = {2, 4, 6};
    // With a filter the draw ranges over the three matches, not over all six elements, so j is an
    // index into even.
    const int j = Draws({3})[0];
    EXPECT_EQ(IEnumerableExtensions::GetRandom(list, [](const int& v) { return v % 2 == 0; }), even[j]);
}

TEST_F(CollectionHelpers, NothingToPickIsEmptyAndDrawsNothing) {
    Random::InitState(5);
    const Random::State before = Random::GetState();
    // With nothing to choose from, the default value of the element type comes back. For int that
    // is 0, which could also be a real element, while the index form gives -1 and can be told
    // apart.
    EXPECT_EQ(IEnumerableExtensions::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(IEnumerableExtensions::GetRandom(std::vector<int>{1, 3}, [](const int& v) { return v > 5; }),
              0);
    EXPECT_EQ(
        IEnumerableExtensions::GetRandomIndex(std::vector<int>{1, 3}, [](const int& v) { return v > 5; }),
        -1);
    EXPECT_EQ(IEnumerableExtensions::GetRandomDistinct(std::vector<int>{1, 2}, {}, 0), 0);
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(CollectionHelpers, GetRandomDistinctReturnsTheFiftiethPickWhenAllAreSelected) {
    Random::InitState(11);
    const std::vector<int> list = {4, 5, 6};
    // One bound for each attempt. Every element is already selected, so all 50 attempts hit a
    // selected one, and the last of them is returned rather than nothing.
    std::vector<int> bounds(50, 3);
    const int last = Draws(bounds).back();
    const Random::State end = After(50);
    EXPECT_EQ(IEnumerableExtensions::GetRandomDistinct(list, list), list[last]);
    EXPECT_EQ(Random::GetState(), end);
}

TEST_F(CollectionHelpers, GetRandomIndexGivesTheFirstEqualElement) {
    Random::InitState(2);
    const std::vector<std::string> list = {"x", "y", "x", "z"};
    for (int i = 0; i < 20; ++i) {
        // Draws() puts the state back, so GetRandomIndex() below repeats this very draw. A draw of
        // 2 picks the second "x", yet the index returned is 0, because equal elements share the
        // position of the first.
        const std::string pick = list[Draws({4})[0]];
        const int index = IEnumerableExtensions::GetRandomIndex(list);
        EXPECT_EQ(list[index], pick);
        if (pick == "x") {
            EXPECT_EQ(index, 0);
        }
    }
}

TEST_F(CollectionHelpers, PriorityDrawIncludesTheSumAndFavoursTheFirstOnZero) {
    for (int seed = 0; seed < 40; ++seed) {
        Random::InitState(seed);
        // With a sum of 0 the range is [0, 1), so r is 0 and already falls within the first
        // weight.
        EXPECT_EQ(IEnumerableExtensions::GetPriorityRandomIndex({0, 0, 0}), 0);
        // [1, 1]: r from [0, 3): 0 and 1 give index 0, 2 gives index 1.
        const int r = Draws({3})[0];
        EXPECT_EQ(IEnumerableExtensions::GetPriorityRandomIndex({1, 1}), r == 2 ? 1 : 0) << seed;
    }
    EXPECT_EQ(IEnumerableExtensions::GetPriorityRandomIndex({}), -1);

    Random::InitState(8);
    const std::vector<std::string> items = {"common", "rare"};
    const int r = Draws({10})[0]; // weights 6 and 3: r in [0, 9]
    // The first item takes r from 0 to 6, seven of the ten values, and the second takes 7 to 9.
    // The empty string is never reached, as r is at most 9.
    const std::string expected = r <= 6 ? "common" : (r <= 9 ? "rare" : "");
    EXPECT_EQ(IEnumerableExtensions::GetRandomPriority(
                  items, [](const std::string& s) { return s == "common" ? 6 : 3; }),
              expected);
}

TEST_F(CollectionHelpers, PriorityWeightsBeyondAnIntStillPickAnElement) {
    constexpr int kMax = std::numeric_limits<int>::max();
    for (int seed = 0; seed < 20; ++seed) {
        // The capped range keeps r below the first weight, so index 0 is the only possible result
        // whatever the seed.
        Random::InitState(seed);
        // A 32-bit sum would wrap to a negative range and a negative running total.
        EXPECT_EQ(IEnumerableExtensions::GetPriorityRandomIndex({kMax, kMax, 7}), 0) << seed;
        // Seeded again so that the prediction and the call below start from a known state,
        // whatever the call above used up.
        Random::InitState(seed);
        const int r = Draws({kMax})[0]; // the range is capped at the largest int
        // The first weight is 0 and is met only by r = 0. Every larger r fits within the second
        // weight, so index 2 cannot come up here.
        EXPECT_EQ(IEnumerableExtensions::GetPriorityRandomIndex({0, kMax, kMax}), r == 0 ? 0 : 1) << seed;
    }
}

TEST_F(CollectionHelpers, NeighboursWithAndWithoutWrapping) {
    const std::vector<std::string> s = {"a", "b", "c"};
    struct Case {
        std::string current;
        bool loop;
        std::string next;
        std::string previous;
    };
    // An empty string means no neighbour. Wrapping joins the two ends: "a" follows "c" and "c"
    // precedes "a". A value that is not in the list has no next, but its previous is the last
    // element, with or without wrapping.
    const std::vector<Case> cases = {
        {"a", false, "b", ""}, {"a", true, "b", "c"},  {"b", false, "c", "a"}, {"c", false, "", "b"},
        {"c", true, "a", "b"}, {"zz", false, "", "c"}, {"zz", true, "", "c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IEnumerableExtensions::GetNext(s, c.current, c.loop), c.next) << c.current << c.loop;
        EXPECT_EQ(IEnumerableExtensions::GetPrevious(s, c.current, c.loop), c.previous)
            << c.current << c.loop;
    }
    EXPECT_EQ(IEnumerableExtensions::GetNext(std::vector<int>{}, 1, true), 0);
    EXPECT_EQ(IEnumerableExtensions::GetPrevious(std::vector<int>{}, 1, true), 0);
}

TEST_F(CollectionHelpers, TakeLastKeepsTheTail) {
    const std::vector<int> s = {1, 2, 3, 4};
    EXPECT_EQ(IEnumerableExtensions::TakeLast(s, 2), (std::vector<int>{3, 4}));
    // A count beyond the length gives the whole list, and zero or a negative count gives an empty
    // one, so callers need not check the count first.
    EXPECT_EQ(IEnumerableExtensions::TakeLast(s, 9), s);
    EXPECT_TRUE(IEnumerableExtensions::TakeLast(s, 0).empty());
    EXPECT_TRUE(IEnumerableExtensions::TakeLast(s, -3).empty());
}
