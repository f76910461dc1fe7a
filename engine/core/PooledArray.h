/*
 * Keeps elements in one pooled block: the first count slots hold living objects and the rest up to
 * capacity is raw memory. Growing, shrinking and reserving go through Reallocate, which moves the
 * elements to a new block, so pointers and iterators from before are then dead. With no capacity
 * there is no block and items is null. Blocks go back through ReleaseStorage, which expects the
 * elements to be destroyed or moved out already.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/PooledMemory.h"

namespace engine {

// A growable array in pooled memory, for the many short lists of a scene (an object's components and
// children): a pointer and two 32-bit counts, 16 bytes where a vector takes 24, and its storage from the
// size-class pools rather than the global heap. Offers the part of std::vector those lists use; the
// elements must move without throwing.
template <class T>
class PooledArray {
    // Reallocate, insert and erase move elements one by one with no way back, so a throw halfway
    // would leave the array broken.
    static_assert(std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>);
    // PooledMemory::Allocate is given only a byte count, so stricter alignment could not be asked
    // for.
    static_assert(alignof(T) <= alignof(std::max_align_t) && alignof(T) <= 8);

public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    PooledArray() = default;
    PooledArray(const PooledArray&) = delete;
    PooledArray& operator=(const PooledArray&) = delete;
    // Takes over the block without touching the elements. The source is left empty and can be used
    // again.
    PooledArray(PooledArray&& other) noexcept
        : items(std::exchange(other.items, nullptr)), count(std::exchange(other.count, 0)),
          capacity(std::exchange(other.capacity, 0)) {}
    PooledArray& operator=(PooledArray&& other) noexcept {
        // Without this test, moving an array onto itself would destroy its own elements.
        if (this != &other) {
            clear();
            ReleaseStorage();
            items = std::exchange(other.items, nullptr);
            count = std::exchange(other.count, 0);
            capacity = std::exchange(other.capacity, 0);
        }
        return *this;
    }
    ~PooledArray() {
        clear();
        ReleaseStorage();
    }

    iterator begin() { return items; }
    iterator end() { return items + count; }
    const_iterator begin() const { return items; }
    const_iterator end() const { return items + count; }
    size_t size() const { return count; }
    size_t Capacity() const { return capacity; }
    bool empty() const { return count == 0; }
    T* data() { return items; }
    const T* data() const { return items; }

    // Unchecked, like front and back, which need a non-empty array; at is the one that throws.
    T& operator[](size_t index) { return items[index]; }
    const T& operator[](size_t index) const { return items[index]; }
    T& at(size_t index) { return items[CheckedIndex(index)]; }
    const T& at(size_t index) const { return items[CheckedIndex(index)]; }
    T& front() { return items[0]; }
    const T& front() const { return items[0]; }
    T& back() { return items[count - 1]; }
    const T& back() const { return items[count - 1]; }

    void reserve(size_t wanted) {
        // Takes exactly the room asked for, not the doubled growth of push_back.
        if (wanted > capacity) Reallocate(wanted);
    }
    // Gives back the storage of the room not used.
    void shrink_to_fit() {
        // With no elements this asks for 0, which frees the block and leaves items null.
        if (capacity > count) Reallocate(count);
    }

    // Taking the value by copy or move lets a caller push an element of this same array: it is out
    // of the old block before Reallocate frees that.
    void push_back(T value) {
        if (count == capacity) Reallocate(GrownCapacity());
        ::new (static_cast<void*>(items + count)) T(std::move(value));
        ++count;
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        // Built as a temporary and then moved in, so arguments that refer into this array are read
        // before it grows.
        push_back(T(std::forward<Args>(args)...));
        return back();
    }
    void pop_back() {
        // Out of the count first: the element's destructor sees the array without it, as with a vector.
        --count;
        items[count].~T();
    }

    iterator insert(const_iterator position, T value) {
        // Taken before growing, because position points into the old block afterwards.
        const size_t index = static_cast<size_t>(position - items);
        if (count == capacity) Reallocate(GrownCapacity());
        if (index == count) {
            ::new (static_cast<void*>(items + count)) T(std::move(value));
        } else {
            ::new (static_cast<void*>(items + count)) T(std::move(items[count - 1]));
            // Inserting x at index 1 of a, b, c: c has just been constructed in raw slot 3, b is
            // assigned to slot 2, and x then goes to slot 1. Going from the back keeps each
            // element from being overwritten before it has moved.
            for (size_t i = count - 1; i > index; --i)
                items[i] = std::move(items[i - 1]);
            items[index] = std::move(value);
        }
        ++count;
        return items + index;
    }
    // The position must be an element, not end(). Erasing index 1 of a, b, c, d shifts c and d
    // down and pops the moved-from last slot; the result points at c, or is end() when the last
    // element went.
    iterator erase(const_iterator position) {
        const size_t index = static_cast<size_t>(position - items);
        for (size_t i = index; i + 1 < count; ++i)
            items[i] = std::move(items[i + 1]);
        pop_back();
        return items + index;
    }
    // Keeps the block and its capacity for reuse.
    void clear() {
        // In order, then emptied, as a vector does.
        for (size_t i = 0; i < count; ++i)
            items[i].~T();
        count = 0;
    }

private:
    size_t CheckedIndex(size_t index) const {
        if (index >= count) throw std::out_of_range("PooledArray index out of range");
        return index;
    }
    // Grows 0, 2, 4, 8 and so on. Doubling in size_t avoids 32-bit wrap-around on platforms where
    // it is wider, and the result is capped at the largest count.
    size_t GrownCapacity() const {
        if (capacity == std::numeric_limits<uint32_t>::max()) throw std::length_error("PooledArray is full");
        const size_t doubled = capacity == 0 ? 2 : size_t{capacity} * 2;
        return std::min<size_t>(doubled, std::numeric_limits<uint32_t>::max());
    }
    // wanted must be at least count. The new block is obtained before the first element moves, so
    // if allocation throws the array is unchanged.
    void Reallocate(size_t wanted) {
        if (wanted > std::numeric_limits<uint32_t>::max()) throw std::length_error("PooledArray is full");
        T* moved = wanted ? static_cast<T*>(PooledMemory::Allocate(wanted * sizeof(T))) : nullptr;
        for (size_t i = 0; i < count; ++i) {
            ::new (static_cast<void*>(moved + i)) T(std::move(items[i]));
            items[i].~T();
        }
        // Must come before capacity is overwritten, because the old block is freed by its old
        // size.
        ReleaseStorage();
        items = moved;
        capacity = static_cast<uint32_t>(wanted);
    }
    void ReleaseStorage() {
        // The pool is told the same byte size that was allocated, so capacity has to be exactly
        // the number requested in Reallocate.
        if (items) PooledMemory::Free(items, size_t{capacity} * sizeof(T));
        items = nullptr;
        capacity = 0;
    }

    T* items = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
};

} // namespace engine
