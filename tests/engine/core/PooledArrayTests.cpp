// The compact array the scene's lists are kept in, checked against std::vector.
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PooledArray.h"

using namespace engine;

namespace {

// Counts the values alive, so a value lost, kept twice or never destroyed shows.
int liveValues = 0;
// Only the constructor from int raises the count; a copy would lower it on destruction without
// having raised it. Values are therefore held through unique_ptr, whose moves leave the count
// alone.
struct Counted {
    explicit Counted(int value) : value(value) { ++liveValues; }
    ~Counted() { --liveValues; }
    int value;
};
using Item = std::unique_ptr<Counted>;

// Takes either list type. It compares by number, since the two lists own separate objects and
// their pointers differ.
template <class List>
std::vector<int> Values(const List& items) {
    std::vector<int> out;
    for (const Item& item : items)
        out.push_back(item->value);
    return out;
}

} // namespace

TEST(PooledArray, FollowsAVectorThroughAnyMixOfChanges) {
    // The seed is fixed, so a failing step number comes up again on the next run.
    std::mt19937 random(1234);
    {
        // Both lists live in this inner block, so they are gone when the final count is checked.
        PooledArray<Item> items;
        std::vector<Item> expected;
        for (int step = 0; step < 4000; ++step) {
            const int value = step;
            const size_t size = expected.size();
            // An insert position may equal the size, meaning the end. An empty list gives 0 and
            // draws no random number.
            auto at = [&] { return size ? random() % (size + 1) : 0; };
            // Five of the nine cases add a value and two remove one, so the lists tend to grow
            // between clears.
            switch (random() % 9) {
            case 0:
            case 1:
            case 2:
                items.push_back(std::make_unique<Counted>(value));
                expected.push_back(std::make_unique<Counted>(value));
                break;
            case 3:
            case 4: {
                const size_t index = at();
                items.insert(items.begin() + index, std::make_unique<Counted>(value));
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(index),
                                std::make_unique<Counted>(value));
                break;
            }
            // Erasing from or popping an empty list is not allowed, so on an empty list the step
            // changes nothing.
            case 5:
                if (size) {
                    const size_t index = random() % size;
                    auto next = items.erase(items.begin() + index);
                    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
                    // The returned iterator stands where the erased value was, which is the end if
                    // that was the last one.
                    ASSERT_EQ(next - items.begin(), static_cast<std::ptrdiff_t>(index));
                }
                break;
            case 6:
                if (size) {
                    items.pop_back();
                    expected.pop_back();
                }
                break;
            case 7:
                if (random() % 8 == 0) {
                    items.shrink_to_fit();
                    ASSERT_EQ(items.Capacity(), items.size());
                } else {
                    // Asks for up to 39 places beyond the size, which may be less than the array
                    // already has.
                    items.reserve(size + random() % 40);
                }
                break;
            case 8:
                if (random() % 30 == 0) {
                    items.clear();
                    expected.clear();
                } else {
                    // Moved out and back: the storage goes with the values.
                    PooledArray<Item> moved = std::move(items);
                    ASSERT_TRUE(items.empty());
                    items = std::move(moved);
                }
                break;
            }
            ASSERT_EQ(items.size(), expected.size()) << step;
            ASSERT_GE(items.Capacity(), items.size());
            ASSERT_EQ(Values(items), Values(expected)) << step;
            // Each list owns its own object for every value, hence twice the size. A leak or an
            // early free shows at the step that caused it.
            ASSERT_EQ(liveValues, 2 * static_cast<int>(expected.size())) << step;
            if (!expected.empty()) {
                ASSERT_EQ(items.front()->value, expected.front()->value);
                ASSERT_EQ(items.back()->value, expected.back()->value);
            }
        }
    }
    EXPECT_EQ(liveValues, 0) << "every value freed with its array";
}

TEST(PooledArray, ReadsPastTheEndThroughAtThrow) {
    PooledArray<Item> items;
    EXPECT_THROW(items.at(0), std::out_of_range);
    items.push_back(std::make_unique<Counted>(5));
    EXPECT_EQ(items.at(0)->value, 5);
    EXPECT_THROW(items.at(1), std::out_of_range);
}

TEST(PooledArray, AnElementEndingSeesTheArrayWithoutItselfWhenPopped) {
    // An object's components are popped last first; a component's end may look at the list.
    struct Watching {
        const PooledArray<std::unique_ptr<Watching>>* list = nullptr;
        size_t* seen = nullptr;
        // Records the list's size at the moment the element ends.
        ~Watching() { *seen = list->size(); }
    };
    // Declared before `list`, so it still exists when the element left at the end writes to it as
    // the list is destroyed.
    size_t seen = 99;
    PooledArray<std::unique_ptr<Watching>> list;
    for (int i = 0; i < 3; ++i)
        list.push_back(std::make_unique<Watching>(Watching{&list, &seen}));
    // The temporaries in the loop write to `seen` as well, the last one leaving 3. The pop must
    // bring it to 2; destroying the element before shrinking the list would show 3.
    list.pop_back();
    EXPECT_EQ(seen, 2u);
    list.pop_back();
    EXPECT_EQ(seen, 1u);
}
