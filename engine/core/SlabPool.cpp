/*
 * Hands out equal-sized slots, taking freed ones first, then untouched space in the newest chunk,
 * and growing when both run out. A free slot stores the list link in its own memory, so the list
 * costs no extra space. Grow expects its caller to hold the mutex.
 */
#include "engine/core/SlabPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace engine {

// A slot must have room for the free-list link, then is rounded up: 13 bytes become 16.
SlabPool::SlabPool(size_t size)
    : slotSize((std::max(size, sizeof(FreeSlot)) + kGranularity - 1) / kGranularity * kGranularity) {}

SlabPool::~SlabPool() {
    for (void* chunk : chunks)
        std::free(chunk);
}

size_t SlabPool::LiveSlots() const {
    std::lock_guard lock(mutex);
    return live;
}

size_t SlabPool::ReservedBytes() const {
    std::lock_guard lock(mutex);
    return reserved;
}

void SlabPool::Grow() {
    // Each chunk as large as all before it, so a pool's chunk count stays logarithmic until 2 MiB.
    size_t bytes = std::clamp(reserved, kFirstChunk, kHugeChunk);
    // Makes room for at least one slot when a slot is larger than the chosen chunk size.
    bytes = std::max(bytes, slotSize);
    const size_t alignment = bytes == kHugeChunk ? kHugeChunk : kChunkAlignment;
    bytes = (bytes + alignment - 1) / alignment * alignment;
    void* chunk = std::aligned_alloc(alignment, bytes);
    if (!chunk) throw std::bad_alloc();
    // Dense objects over fewer pages: one TLB entry covers a whole chunk. Only a hint.
    if (alignment == kHugeChunk) madvise(chunk, bytes, MADV_HUGEPAGE);
    chunks.push_back(chunk);
    reserved += bytes;
    fresh = static_cast<char*>(chunk);
    // Ends on a whole slot, so fresh meets freshEnd exactly. With 48-byte slots, 64 KiB holds 1365
    // and leaves 16 bytes unused.
    freshEnd = fresh + bytes / slotSize * slotSize;
    ASAN_POISON_MEMORY_REGION(chunk, bytes);
}

void* SlabPool::Allocate() {
    std::lock_guard lock(mutex);
    void* slot;
    if (freeList) {
        slot = freeList;
        // Must come before the link is read, since the link lies inside the poisoned slot.
        ASAN_UNPOISON_MEMORY_REGION(slot, slotSize);
        freeList = freeList->next;
    } else {
        if (fresh == freshEnd) Grow();
        slot = fresh;
        fresh += slotSize;
        ASAN_UNPOISON_MEMORY_REGION(slot, slotSize);
    }
    ++live;
    return slot;
}

void SlabPool::Free(void* slot) {
    if (!slot) return;
    std::lock_guard lock(mutex);
    auto* entry = static_cast<FreeSlot*>(slot);
    entry->next = freeList;
    freeList = entry;
    --live;
    // Poisoned last, because the link had to be written into the slot first.
    ASAN_POISON_MEMORY_REGION(slot, slotSize);
}

} // namespace engine
