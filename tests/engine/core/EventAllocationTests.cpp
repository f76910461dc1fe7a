/*
 * Proves that raising an event does not touch the heap. The global new and delete operators are
 * replaced with malloc and free versions that count on the calling thread while a flag is set.
 * Each test does its setup first, switches the flag on around the measured code and off again
 * before checking.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Event.h"
#include "tests/engine/core/EventTestSupport.h"

// Counts heap allocations made by this thread while `counting` is set. Every replaceable form that
// the sanitizer would otherwise pair with its own allocator is replaced, so pairs stay matched.
namespace {
thread_local bool counting = false;
thread_local int allocations = 0;

void* Allocate(std::size_t size) {
    // malloc may return null for zero bytes, which would look like a failure, so the line below
    // asks for at least one.
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counted here as well, since this form does not go through Allocate; it reports failure by
    // returning null.
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

template <class E>
int AllocationsPerRaise() {
    events_test::Calls calls;
    // The raises below append to this vector, and growing it would be counted against the event.
    calls.reserve(64);
    events_test::Owner owner(&calls, "M");
    E event;
    int hits = 0;
    event.Add([&hits](int) { ++hits; });
    event.Add(&owner, &events_test::Owner::OnRaise);
    event.Add(owner, [&hits](int value) { hits += value; });
    engine::Subscription sub = event.Subscribe([&hits](int) { ++hits; });

    // Adding listeners may allocate, so the count starts after all four are registered.
    allocations = 0;
    counting = true;
    for (int i = 0; i < 3; ++i)
        event.Invoke(0); // "M0" fits the string's inline buffer
    counting = false;
    EXPECT_EQ(calls.size(), 3u);
    // Two lambdas add 1 per raise and the third adds the argument 0, so three raises give 6.
    EXPECT_EQ(hits, 6);
    return allocations;
}

} // namespace

TEST(EventCost, ARaiseAllocatesNothing) {
    EXPECT_EQ(AllocationsPerRaise<engine::Event<int>>(), 0);
    EXPECT_EQ(AllocationsPerRaise<engine::ConcurrentEvent<int>>(), 0);
}

TEST(EventCost, AnEventWithoutListenersAllocatesNothing) {
    allocations = 0;
    // Construction and destruction of the event are measured too, not just the raise.
    counting = true;
    {
        engine::Event<int> event;
        event.Invoke(1);
        EXPECT_FALSE(event.HasListeners());
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
}
