#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

// Slots of one size carved from large chunks and handed out from a free list, so objects of one kind made
// by the thousand sit side by side and a slot carries no allocator header. Chunks grow from 64 KiB to
// 2 MiB; the 2 MiB ones are aligned and asked to be backed by huge pages. Freed slots are reused first
// (last freed, first reused); chunks go back to the system only with the pool. Built with AddressSanitizer,
// a free slot is poisoned until it is handed out again, so a read of a freed slot is reported.
class SlabPool {
public:
    // The size is rounded up to a multiple of 8. Every slot is aligned to 8, and to 16 when the size is a
    // multiple of 16: what any type of that size may need.
    explicit SlabPool(size_t slotSize);
    ~SlabPool();
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    void* Allocate();
    // Takes back a slot this pool handed out.
    void Free(void* slot);

    size_t SlotSize() const { return slotSize; }
    size_t LiveSlots() const;
    size_t ReservedBytes() const;

    static constexpr size_t kGranularity = 8;
    static constexpr size_t kChunkAlignment = 64;
    static constexpr size_t kFirstChunk = size_t{64} << 10;
    static constexpr size_t kHugeChunk = size_t{2} << 20;

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    void Grow();

    const size_t slotSize;
    FreeSlot* freeList = nullptr;
    char* fresh = nullptr; // never handed out yet, up to freshEnd
    char* freshEnd = nullptr;
    std::vector<void*> chunks;
    size_t reserved = 0;
    size_t live = 0;
    mutable std::mutex mutex; // objects may be made and freed off the main thread (handles, tasks)
};

} // namespace engine
