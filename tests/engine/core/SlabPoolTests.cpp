// The per-size slot pools the engine's objects come from.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PooledMemory.h"
#include "engine/core/SlabPool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;

namespace {
// The alignment any object of the size may need: the largest power of two dividing it, up to 16.
size_t AlignmentFor(size_t size) {
    return std::min<size_t>(size & (~size + 1), alignof(std::max_align_t));
}
} // namespace

TEST(SlabPool, SlotsAreAlignedApartAndWholeAcrossManyChunks) {
    struct Case {
        size_t asked, slot;
    };
    for (const Case& c : {Case{36, 40}, Case{40, 40}, Case{48, 48}}) {
        SCOPED_TRACE(c.asked);
        SlabPool pool(c.asked);
        ASSERT_EQ(pool.SlotSize(), c.slot);
        // Enough slots to fill several chunks, the last of them a 2 MiB one.
        const size_t count = (4 * SlabPool::kHugeChunk) / pool.SlotSize();
        std::vector<char*> slots;
        for (size_t i = 0; i < count; ++i) {
            auto* slot = static_cast<char*>(pool.Allocate());
            ASSERT_EQ(reinterpret_cast<uintptr_t>(slot) % AlignmentFor(c.slot), 0u);
            std::memset(slot, static_cast<int>(i & 0xff), pool.SlotSize());
            slots.push_back(slot);
        }
        EXPECT_EQ(pool.LiveSlots(), count);
        EXPECT_GE(pool.ReservedBytes(), count * pool.SlotSize());
        // No slot overlaps another, and each still holds what was written into it.
        std::vector<char*> sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 1; i < sorted.size(); ++i)
            ASSERT_GE(static_cast<size_t>(sorted[i] - sorted[i - 1]), pool.SlotSize());
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(static_cast<unsigned char>(slots[i][pool.SlotSize() - 1]), i & 0xff);
        for (char* slot : slots)
            pool.Free(slot);
        EXPECT_EQ(pool.LiveSlots(), 0u);
    }
}

TEST(SlabPool, FreedSlotsAreReusedBeforeTheChunksGrow) {
    SlabPool pool(64);
    std::vector<void*> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(pool.Allocate());
    const size_t reserved = pool.ReservedBytes();
    for (void* slot : first)
        pool.Free(slot);
    std::vector<void*> second;
    for (int i = 0; i < 1000; ++i)
        second.push_back(pool.Allocate());
    EXPECT_EQ(pool.ReservedBytes(), reserved);
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second);
    for (void* slot : second)
        pool.Free(slot);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(SlabPool, AFreeSlotIsPoisonedUntilHandedOutAgain) {
    SlabPool pool(32);
    auto* slot = static_cast<char*>(pool.Allocate());
    auto* untouched = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(__asan_region_is_poisoned(slot, pool.SlotSize()), nullptr);
    pool.Free(slot);
    for (size_t offset = 0; offset < pool.SlotSize(); offset += 8)
        EXPECT_TRUE(__asan_address_is_poisoned(slot + offset)) << offset;
    // The neighbour stays usable, and memory never handed out is poisoned too.
    EXPECT_EQ(__asan_region_is_poisoned(untouched, pool.SlotSize()), nullptr);
    EXPECT_TRUE(__asan_address_is_poisoned(untouched + pool.SlotSize()));
    EXPECT_EQ(pool.Allocate(), slot);
    EXPECT_EQ(__asan_region_is_poisoned(slot, pool.SlotSize()), nullptr);
    pool.Free(slot);
    pool.Free(untouched);
}
#endif

TEST(PooledMemory, EverySizeRoundTripsWithItsWholeLength) {
    // Pooled sizes and the global allocator's alike (every size under the sanitizer), each aligned as an
    // object of that size may need.
    std::vector<std::pair<void*, size_t>> made;
    for (size_t size = 1; size <= PooledMemory::kLargestPooled + 64; size += 7) {
        void* memory = PooledMemory::Allocate(size);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(memory) % AlignmentFor(size), 0u) << size;
        std::memset(memory, 0x5a, size);
        made.emplace_back(memory, size);
    }
    for (auto& [memory, size] : made) {
        ASSERT_EQ(static_cast<unsigned char*>(memory)[size - 1], 0x5a);
        PooledMemory::Free(memory, size);
    }
}

TEST(PooledMemory, ObjectsOfOneSizeMadeTogetherSitTogether) {
    struct Sized {
        char bytes[96];
    };
    if (!PooledMemory::Pooled(sizeof(Sized))) GTEST_SKIP() << "the sanitizer build uses the global allocator";
    std::vector<char*> made;
    for (int i = 0; i < 256; ++i)
        made.push_back(static_cast<char*>(PooledMemory::Allocate(sizeof(Sized))));
    // Freshly carved slots follow each other (a few may be reused ones freed earlier by other tests).
    int adjacent = 0;
    for (size_t i = 1; i < made.size(); ++i)
        if (made[i] - made[i - 1] == static_cast<std::ptrdiff_t>(sizeof(Sized))) ++adjacent;
    EXPECT_GT(adjacent, 200);
    for (char* memory : made)
        PooledMemory::Free(memory, sizeof(Sized));
}
