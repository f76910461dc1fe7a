#pragma once

#include <cstdint>
#include <mutex>

namespace engine {

// A weak view of a lifetime: a slot of the life table and the generation the owner was born with. It
// reads alive while the slot still holds that generation; the owner's death moves the generation on, so
// every copy reads dead from then on, also once the slot belongs to someone else. Empty reads dead.
struct WeakLife {
    uint32_t slot = 0;
    uint32_t generation = 0; // 0: bound to nothing

    bool IsAlive() const;
    bool Expired() const { return !IsAlive(); }
    bool Empty() const { return generation == 0; }
    bool operator==(const WeakLife&) const = default;
};

// The generations of every lifetime in the process, in fixed chunks that never move (handles read them
// without a lock). Slots are reused through a free list; a slot whose generation would wrap is retired for
// good, so a (slot, generation) pair names one lifetime only, ever. Taking and giving back slots is
// guarded: objects may be freed off the main thread.
class LifeTable {
public:
    static constexpr uint32_t kChunkBits = 16;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr uint32_t kSlotBits = 28;
    static constexpr uint32_t kMaxChunks = (1u << kSlotBits) / kChunkSize;

    // Fresh slots start at firstGeneration (a table other than the process's is only for tests).
    constexpr explicit LifeTable(uint32_t firstGeneration = 1) : generationsSkipped(firstGeneration - 1) {}
    LifeTable(const LifeTable&) = delete;
    LifeTable& operator=(const LifeTable&) = delete;

    // A live lifetime in a free slot (a fresh one when none is free).
    WeakLife Acquire();
    // Every view of the lifetime reads dead from now on. Harmless when already dead.
    void Kill(const WeakLife& life);
    // Kills the lifetime if needed and hands its slot back for reuse (or retires it when its generation
    // would wrap). Call once per Acquire.
    void Release(const WeakLife& life);

    bool IsAlive(const WeakLife& life) const {
        return life.generation != 0 &&
               chunks[life.slot >> kChunkBits][life.slot & (kChunkSize - 1)] == life.generation;
    }

    // Slots waiting for reuse (for tests and diagnostics).
    uint32_t FreeCount() const;

    // The one table of the process, used by every Object and LifeOwner.
    static LifeTable& Process();

private:
    uint32_t* chunks[kMaxChunks] = {};
    mutable std::mutex mutex;
    // Plain memory, never released: objects may still die while statics are torn down at exit.
    uint32_t* freeSlots = nullptr;
    uint32_t freeCount = 0;
    uint32_t freeCapacity = 0;
    uint32_t nextFresh = 0;
    // A fresh slot's first generation less one: the process's table is then all zero bytes at start.
    uint32_t generationsSkipped;
};

namespace detail {
extern constinit LifeTable processLifeTable;
}

inline LifeTable& LifeTable::Process() {
    return detail::processLifeTable;
}

inline bool WeakLife::IsAlive() const {
    return detail::processLifeTable.IsAlive(*this);
}

// True while a weak lifetime refers to a living owner.
inline bool IsAlive(const WeakLife& life) {
    return life.IsAlive();
}

// The lifetime of something that is not an engine Object (a service, a simulated SDK, a panel): it takes
// a slot while it exists and dies with it. Lambdas posted for later capture Weak() and check it first.
class LifeOwner {
public:
    LifeOwner() : life(LifeTable::Process().Acquire()) {}
    LifeOwner(const LifeOwner&) = delete;
    LifeOwner& operator=(const LifeOwner&) = delete;
    ~LifeOwner() { LifeTable::Process().Release(life); }

    WeakLife Weak() const { return life; }
    bool IsAlive() const { return life.IsAlive(); }
    // Ends the lifetime before the owner is torn down, so callbacks racing the teardown see it dead.
    void MarkDead() { LifeTable::Process().Kill(life); }

private:
    WeakLife life;
};

} // namespace engine
