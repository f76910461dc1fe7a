/*
 * Serves small requests from a table of slab pools indexed by family and size class, and passes
 * larger ones to the global allocator. Free finds a block's owner by repeating Allocate's routing
 * on the size and family passed in. The table is built once, on the first pooled request.
 */
#include "engine/core/PooledMemory.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/SlabPool.h"

namespace engine {

namespace {

constexpr size_t kClasses = PooledMemory::kLargestPooled / SlabPool::kGranularity;
// Must cover every PoolFamily value, since Pools indexes by it unchecked.
constexpr size_t kFamilies = 2;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePools = false;
#else
constexpr bool kUsePools = true;
#endif

// Never destroyed: objects (and the lifetimes handles keep) may be freed during static destruction. A
// pool takes no memory until its first request.
std::array<SlabPool*, kClasses>& Pools(PoolFamily family) {
    static auto* pools = [] {
        auto* made = new std::array<std::array<SlabPool*, kClasses>, kFamilies>();
        for (auto& pools : *made)
            for (size_t i = 0; i < kClasses; ++i)
                pools[i] = new SlabPool((i + 1) * SlabPool::kGranularity);
        return made;
    }();
    return (*pools)[static_cast<size_t>(family)];
}

// With 8-byte classes, sizes 1 to 8 give 0, 9 gives 1 and 512 gives 63, the last index. Zero
// counts as 1, because 0 - 1 would wrap around.
size_t ClassOf(size_t size) {
    return (std::max<size_t>(size, 1) - 1) / SlabPool::kGranularity;
}

} // namespace

bool PooledMemory::Pooled(size_t size) {
    return kUsePools && size <= kLargestPooled;
}

void* PooledMemory::Allocate(size_t size, PoolFamily family) {
    if (!Pooled(size)) return ::operator new(size);
    return Pools(family)[ClassOf(size)]->Allocate();
}

void PooledMemory::Free(void* memory, size_t size, PoolFamily family) {
    if (!memory) return;
    if (!Pooled(size)) {
        ::operator delete(memory);
        return;
    }
    Pools(family)[ClassOf(size)]->Free(memory);
}

} // namespace engine
