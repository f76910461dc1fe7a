/*
 * Runs raising threads and mutating threads against one event at the same time, then checks the
 * totals that hold whatever the interleaving. One listener stays for the whole run and has to see
 * every raise exactly once. The others come and go, so for them only a lower bound is known.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Tally {
    void Hit(int) { hits.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<int> hits{0};
};

} // namespace

TEST(ConcurrentEvent, ThreadsAddRemoveAndRaiseTogether) {
    constexpr int raisers = 2;
    constexpr int raisesEach = 400;
    constexpr int mutators = 3;
    constexpr int roundsEach = 400;

    engine::ConcurrentEvent<int> event;
    std::atomic<int> persistentCalls{0};
    std::atomic<int> failedRemovals{0};
    std::atomic<int> transientCalls{0};
    event.Add([&](int) { persistentCalls.fetch_add(1, std::memory_order_relaxed); });

    // Sized once and never resized: the event holds pointers to these elements, and atomics cannot
    // be moved.
    std::vector<Tally> tallies(mutators);
    std::vector<std::thread> threads;
    for (int r = 0; r < raisers; ++r)
        threads.emplace_back([&] {
            for (int i = 0; i < raisesEach; ++i)
                event.Invoke(i);
        });
    for (int m = 0; m < mutators; ++m)
        threads.emplace_back([&, m] {
            Tally& tally = tallies[m];
            for (int i = 0; i < roundsEach; ++i) {
                engine::ListenerId id =
                    event.Add([&](int) { transientCalls.fetch_add(1, std::memory_order_relaxed); });
                event.Add(&tally, &Tally::Hit);
                {
                    // Dropped at the end of this block, after the raise, which ends the
                    // subscription; the final count of 1 relies on that.
                    engine::Subscription sub = event.Subscribe([](int) {});
                    // A raise from this thread too, while the others raise and mutate.
                    if (i % 8 == 0) event.Invoke(-1);
                }
                if (!event.Remove(&tally, &Tally::Hit)) failedRemovals.fetch_add(1);
                if (!event.Remove(id)) failedRemovals.fetch_add(1);
            }
        });
    for (auto& t : threads)
        t.join();

    // Raises happen at i = 0, 8, ..., 392, so (400 + 7) / 8 = 50 per mutator and 150 together. The
    // lasting listener then expects 800 + 150 = 950 calls.
    const int mutatorRaises = mutators * ((roundsEach + 7) / 8);
    EXPECT_EQ(failedRemovals.load(), 0);
    EXPECT_EQ(persistentCalls.load(), raisers * raisesEach + mutatorRaises);
    // Each mutator's own raises see its listeners; raises on other threads may or may not.
    for (auto& tally : tallies)
        EXPECT_GE(tally.hits.load(), (roundsEach + 7) / 8);
    EXPECT_GE(transientCalls.load(), mutatorRaises);
    EXPECT_EQ(event.Count(), 1);

    persistentCalls = 0;
    event.Invoke(0);
    EXPECT_EQ(persistentCalls.load(), 1);
}
