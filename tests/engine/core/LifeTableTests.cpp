/*
 * Tests the table that tells whether an object is still alive, through handles that outlive it. A
 * lifetime is a slot number plus a generation: freed slots are handed out again under a new
 * generation, so an old handle to a reused slot still reads dead. The tests force such reuse, at
 * the generation's upper end and on several threads too, and use the same lifetimes to drop
 * delayed calls whose owner has gone.
 */
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LifeTable.h"
#include "engine/core/NamedObject.h"
#include "engine/platform/CallLaterWhileAlive.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Made until one lands in the slot given; the slot is free, so the table hands it out again soon.
std::unique_ptr<NamedObject> MakeInSlot(uint32_t slot, std::vector<std::unique_ptr<NamedObject>>& others) {
    // Objects that land elsewhere are kept in `others`, so their slots stay taken and the next
    // attempt gets a different one. After 100000 misses the caller receives null.
    for (int i = 0; i < 100000; ++i) {
        auto made = std::make_unique<NamedObject>("again");
        if (made->Lifetime().slot == slot) return made;
        others.push_back(std::move(made));
    }
    return nullptr;
}

TEST(LifeTable, ARefToAnObjectWhoseSlotWasReusedReadsNull) {
    auto first = std::make_unique<NamedObject>("first");
    Ref<NamedObject> oldRef(first.get());
    // A plain copy of slot and generation, which stays readable after the object is gone and names
    // the slot to wait for.
    const WeakLife oldLife = first->Lifetime();
    const int64_t oldId = first->GetInstanceID();
    first.reset();

    std::vector<std::unique_ptr<NamedObject>> others;
    auto second = MakeInSlot(oldLife.slot, others);
    ASSERT_NE(second, nullptr) << "the freed slot was never reused";

    // The slot is occupied again at this point, so comparing slots alone would make the old handle
    // point at the second object.
    EXPECT_EQ(oldRef.Get(), nullptr);
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(oldRef == nullptr);
    EXPECT_FALSE(oldLife.IsAlive());
    Ref<NamedObject> newRef(second.get());
    EXPECT_EQ(newRef.Get(), second.get());
    EXPECT_TRUE(second->IsAlive());
    EXPECT_NE(second->GetInstanceID(), oldId);
}

TEST(LifeTable, MarkDeadReadsDeadAtOnceAndTheSlotIsFreedWithTheObject) {
    LifeTable& table = LifeTable::Process();
    auto object = std::make_unique<NamedObject>("doomed");
    Ref<NamedObject> ref(object.get());
    const WeakLife life = object->Lifetime();
    // The count belongs to the whole process, so no other object may be made or ended between this
    // line and the last comparison.
    const uint32_t freeBefore = table.FreeCount();

    // Death and release are two steps: handles read null from here on, but the slot returns to the
    // free list only when the destructor runs.
    object->MarkDead();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(object->IsAlive());
    EXPECT_FALSE(life.IsAlive());
    EXPECT_EQ(table.FreeCount(), freeBefore) << "the slot must stay taken while the memory exists";

    object.reset();
    EXPECT_EQ(table.FreeCount(), freeBefore + 1);
    EXPECT_FALSE(life.IsAlive());
}

TEST(LifeTable, EmptyViewsReadDeadAndCopiesOfALiveObjectTakeTheirOwnLifetime) {
    EXPECT_FALSE(WeakLife().IsAlive());
    EXPECT_TRUE(WeakLife().Empty());
    EXPECT_EQ(Ref<NamedObject>().Get(), nullptr);

    NamedObject original("shared");
    // A copy must not share the original's lifetime, or marking one of them dead would kill the
    // handles to both.
    NamedObject copy(original);
    EXPECT_NE(copy.Lifetime(), original.Lifetime());
    EXPECT_NE(copy.GetInstanceID(), original.GetInstanceID());
    copy.MarkDead();
    EXPECT_TRUE(original.IsAlive());
}

TEST(LifeTable, InstanceIdsStayUniqueAcrossASlotsReuse) {
    std::set<int64_t> ids;
    std::set<uint32_t> slots;
    constexpr int kMade = 5000;
    for (int i = 0; i < kMade; ++i) {
        // Made and freed one at a time: the same few slots come back again and again.
        NamedObject object("short-lived");
        EXPECT_GT(object.GetInstanceID(), 0);
        ids.insert(object.GetInstanceID());
        slots.insert(object.Lifetime().slot);
    }
    // A repeated id would make the set smaller than 5000. As fewer than 10 slots served all of
    // them, an id cannot depend on the slot alone.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kMade));
    EXPECT_LT(slots.size(), 10u) << "freed slots should be reused";
}

TEST(LifeTable, ASlotWhoseGenerationWouldWrapIsRetired) {
    // Kept for the whole run: a table never gives its chunks back (the process's outlives every object).
    static LifeTable table(UINT32_MAX - 1);
    // The table starts at UINT32_MAX - 1, so two uses of one slot reach the last generation
    // instead of billions.
    const WeakLife first = table.Acquire();
    EXPECT_EQ(first.generation, UINT32_MAX - 1);
    EXPECT_TRUE(table.IsAlive(first));
    table.Release(first);
    EXPECT_FALSE(table.IsAlive(first));

    // The same slot comes back with its generation one higher, which is the largest value that
    // fits.
    const WeakLife last = table.Acquire();
    EXPECT_EQ(last.slot, first.slot);
    EXPECT_EQ(last.generation, UINT32_MAX);
    EXPECT_TRUE(table.IsAlive(last));
    table.Release(last);
    EXPECT_FALSE(table.IsAlive(last));
    EXPECT_FALSE(table.IsAlive(first));
    // One more step would bring the generation round to values already used, and old handles could
    // match again. The slot is therefore given up and the next request gets another.
    EXPECT_EQ(table.FreeCount(), 0u) << "a wrapped slot must never come back";

    const WeakLife next = table.Acquire();
    EXPECT_NE(next.slot, first.slot);
    EXPECT_TRUE(table.IsAlive(next));
    EXPECT_FALSE(table.IsAlive(last));
    table.Release(next);
}

// A service as the simulated SDKs are: answers come later through the timers, guarded by its lifetime.
struct Service {
    // Ends together with the service, and this is what the delayed call checks before it runs.
    LifeOwner life;
    int answers = 0;
    void Ask(int* heard) {
        // The closure holds a bare `this`, which is valid only because the call is dropped once
        // `life` has ended. `heard` belongs to the caller, so a stray answer would show even
        // without the service.
        CallLaterWhileAlive(life, 0.1, [this, heard] {
            ++answers;
            ++*heard;
        });
    }
};

TEST(LifeTable, AServiceAnswerDueAfterTheServiceWentIsDropped) {
    Engine engine;
    int heard = 0;
    auto service = std::make_unique<Service>();
    const WeakLife weak = service->life.Weak();
    service->Ask(&heard);
    // Ends the service before its answer is due at 0.1 s.
    service.reset();
    // A new owner in the same slot must not revive the old answer.
    auto next = std::make_unique<Service>();
    // Makes sure the slot really was reused, as the check would prove little otherwise.
    EXPECT_EQ(next->life.Weak().slot, weak.slot);
    EXPECT_FALSE(weak.IsAlive());

    engine.RunFor(0.5);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(next->answers, 0);

    // The same call with a living owner does arrive, so the zeros above come from the lifetime and
    // not from timers that never fire.
    next->Ask(&heard);
    engine.RunFor(0.5);
    EXPECT_EQ(next->answers, 1);
}

TEST(LifeTable, LifetimesTakenAndFreedOnManyThreadsStayApart) {
    constexpr int kThreads = 6;
    constexpr int kRounds = 300;
    constexpr int kBatch = 40;
    // Sized before the threads start; each thread then touches only the entry with its own number,
    // so no lock is needed. Failures are counted there and checked after the join.
    std::vector<std::vector<int64_t>> ids(kThreads);
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &ids, &wrong] {
            for (int round = 0; round < kRounds; ++round) {
                std::vector<std::unique_ptr<NamedObject>> made;
                std::vector<Ref<NamedObject>> refs;
                for (int i = 0; i < kBatch; ++i) {
                    made.push_back(std::make_unique<NamedObject>(i % 2 ? "worker" : "helper"));
                    refs.emplace_back(made.back().get());
                    ids[t].push_back(made.back()->GetInstanceID());
                }
                for (int i = 0; i < kBatch; ++i)
                    if (refs[i].Get() != made[i].get()) ++wrong[t];
                // Frees the whole batch while the handles remain. Other threads may take those
                // slots at once, and the handles must read null even so.
                made.clear();
                for (auto& ref : refs)
                    if (ref) ++wrong[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    std::set<int64_t> all;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
        all.insert(ids[t].begin(), ids[t].end());
    }
    // Ids must differ across threads as well: 6 * 300 * 40 = 72000 distinct values.
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kRounds * kBatch));
}

} // namespace
