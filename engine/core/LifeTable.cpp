#include "engine/core/LifeTable.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace engine {

namespace detail {
constinit LifeTable processLifeTable;
}

namespace {
uint32_t& Entry(uint32_t* const* chunks, uint32_t slot) {
    return chunks[slot >> LifeTable::kChunkBits][slot & (LifeTable::kChunkSize - 1)];
}
} // namespace

WeakLife LifeTable::Acquire() {
    std::lock_guard lock(mutex);
    if (freeCount > 0) {
        const uint32_t slot = freeSlots[--freeCount];
        return {slot, Entry(chunks, slot)};
    }
    const uint32_t slot = nextFresh;
    if (slot >= kMaxChunks * kChunkSize) {
        // Hundreds of millions of lifetimes alive or retired at once: nothing sensible is left to do.
        std::fputs("LifeTable: out of lifetime slots\n", stderr);
        std::abort();
    }
    uint32_t*& chunk = chunks[slot >> kChunkBits];
    if (!chunk) {
        // Zeroed pages from the system: only the part in use becomes resident.
        chunk = static_cast<uint32_t*>(std::calloc(kChunkSize, sizeof(uint32_t)));
        if (!chunk) throw std::bad_alloc();
    }
    ++nextFresh;
    const uint32_t generation = generationsSkipped + 1;
    chunk[slot & (kChunkSize - 1)] = generation;
    return {slot, generation};
}

void LifeTable::Kill(const WeakLife& life) {
    if (life.Empty()) return;
    // The next generation, or 0 when it wraps: no view of this slot reads alive again.
    Entry(chunks, life.slot) = life.generation + 1;
}

void LifeTable::Release(const WeakLife& life) {
    if (life.Empty()) return;
    std::lock_guard lock(mutex);
    uint32_t& entry = Entry(chunks, life.slot);
    entry = life.generation + 1;
    if (entry == 0) return; // retired for good
    if (freeCount == freeCapacity) {
        const uint32_t capacity = freeCapacity ? freeCapacity * 2 : 1024;
        auto* grown = static_cast<uint32_t*>(std::realloc(freeSlots, capacity * sizeof(uint32_t)));
        if (!grown) return; // out of memory: the slot is never reused, which is still safe
        freeSlots = grown;
        freeCapacity = capacity;
    }
    freeSlots[freeCount++] = life.slot;
}

uint32_t LifeTable::FreeCount() const {
    std::lock_guard lock(mutex);
    return freeCount;
}

} // namespace engine
