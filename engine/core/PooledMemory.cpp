#include "engine/core/PooledMemory.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/SlabPool.h"

namespace engine {

namespace {

constexpr size_t kClasses = PooledMemory::kLargestPooled / SlabPool::kGranularity;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePools = false;
#else
constexpr bool kUsePools = true;
#endif

// Never destroyed: objects (and the lifetimes handles keep) may be freed during static destruction.
std::array<SlabPool*, kClasses>& Pools() {
    static auto* pools = [] {
        auto* made = new std::array<SlabPool*, kClasses>();
        for (size_t i = 0; i < kClasses; ++i)
            (*made)[i] = new SlabPool((i + 1) * SlabPool::kGranularity);
        return made;
    }();
    return *pools;
}

size_t ClassOf(size_t size) {
    return (std::max<size_t>(size, 1) - 1) / SlabPool::kGranularity;
}

} // namespace

bool PooledMemory::Pooled(size_t size) {
    return kUsePools && size <= kLargestPooled;
}

void* PooledMemory::Allocate(size_t size) {
    if (!Pooled(size)) return ::operator new(size);
    return Pools()[ClassOf(size)]->Allocate();
}

void PooledMemory::Free(void* memory, size_t size) {
    if (!memory) return;
    if (!Pooled(size)) {
        ::operator delete(memory);
        return;
    }
    Pools()[ClassOf(size)]->Free(memory);
}

} // namespace engine
