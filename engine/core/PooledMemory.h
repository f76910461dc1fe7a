#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

// Memory for the engine's many small objects (game objects, components, lifetimes, tweens) from one
// SlabPool per 8-byte size class, so those made together sit together; larger requests go to the global
// allocator. Built with AddressSanitizer everything goes to the global allocator, so the sanitizer's own
// quarantine keeps catching reads of released objects.
//
// A family is a set of pools of its own: objects a loop walks by the thousand (transforms) keep out of
// the pools of other objects of their size, so that walking them reads nothing else.
enum class PoolFamily : uint8_t { Shared, Transforms };

class PooledMemory {
public:
    static constexpr size_t kLargestPooled = 512;
    // Free must be given the size and family Allocate was asked for.
    static void* Allocate(size_t size, PoolFamily family = PoolFamily::Shared);
    static void Free(void* memory, size_t size, PoolFamily family = PoolFamily::Shared);
    // Whether requests of this size are served by a pool in this build.
    static bool Pooled(size_t size);
};

// Class-scope allocation functions that route a class and everything derived from it through PooledMemory
// (the sized delete gets the size of the most derived class, through the virtual destructor).
#define ENGINE_POOLED_ALLOCATION ENGINE_POOLED_ALLOCATION_IN(::engine::PoolFamily::Shared)
#define ENGINE_POOLED_ALLOCATION_IN(family)                                                                  \
    static void* operator new(std::size_t size) {                                                            \
        return ::engine::PooledMemory::Allocate(size, family);                                               \
    }                                                                                                        \
    static void operator delete(void* memory, std::size_t size) {                                            \
        ::engine::PooledMemory::Free(memory, size, family);                                                  \
    }                                                                                                        \
    static void* operator new(std::size_t size, std::align_val_t align) {                                    \
        return ::operator new(size, align);                                                                  \
    }                                                                                                        \
    static void operator delete(void* memory, std::size_t size, std::align_val_t align) {                    \
        ::operator delete(memory, size, align);                                                              \
    }                                                                                                        \
    static void* operator new(std::size_t, void* where) noexcept {                                           \
        return where;                                                                                        \
    }                                                                                                        \
    static void operator delete(void*, void*) noexcept {}

// A standard allocator over PooledMemory, for std::allocate_shared (the control block and the object in
// one pooled slot).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(PooledMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* memory, size_t n) { PooledMemory::Free(memory, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

} // namespace engine
