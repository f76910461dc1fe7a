#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace templ {

// Random picks, an in-place shuffle and neighbour lookups on lists. Every random choice is one uniform
// draw from the engine's shared generator (engine::Random::Range(min, maxExclusive)), in the order given
// below: callers that seed the generator get the same picks for the same seed and list. "Empty" is the
// element type's value-initialised value (null, zero vector, 0). The element type's == decides sameness.
class IEnumerableExtensions {
public:
    template <class T>
    using Predicate = std::type_identity_t<std::function<bool(const T&)>>;
    template <class T>
    using Priority = std::type_identity_t<std::function<int(const T&)>>;

    // An element at a uniform random index; empty (and no draw) for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        return GetRandom(list, Predicate<T>());
    }
    // The same over the elements matching the predicate (all of them when it is empty).
    template <class T>
    static T GetRandom(const std::vector<T>& list, Predicate<T> predicate) {
        const T* pick = PickMatching(list, predicate);
        return pick ? *pick : T{};
    }

    // Up to `trials` picks until one is not in selectedList; else the last pick (empty when trials <= 0).
    template <class T>
    static T GetRandomDistinct(const std::vector<T>& list, const std::vector<T>& selectedList,
                               int trials = 50) {
        if (list.empty()) return T{};
        T pick{};
        for (int i = 0; i < trials; ++i) {
            pick = GetRandom(list);
            if (std::find(selectedList.begin(), selectedList.end(), pick) == selectedList.end()) return pick;
        }
        return pick;
    }

    // The index of the first element equal to a random matching element; -1 when none matches.
    template <class T>
    static int GetRandomIndex(const std::vector<T>& list, Predicate<T> predicate = {}) {
        const T* pick = PickMatching(list, predicate);
        if (!pick) return -1;
        auto it = std::find(list.begin(), list.end(), *pick);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

    // r is drawn from [0, sum of weights] (sum + 1 values, the top one included); the first index whose
    // running total reaches r wins, so index 0 wins r = 0 even with weight 0. -1 for no weights.
    static int GetPriorityRandomIndex(const std::vector<int>& weights) {
        if (weights.empty()) return -1;
        std::int64_t sum = 0;
        for (int w : weights)
            sum += w;
        // The draw's range is an int: a sum beyond it is capped (negative sums draw from nothing, giving 0).
        const std::int64_t top = std::clamp<std::int64_t>(sum + 1, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max());
        const std::int64_t r = engine::Random::Range(0, static_cast<int>(top));
        std::int64_t running = 0;
        for (size_t i = 0; i < weights.size(); ++i) {
            running += weights[i];
            if (running >= r) return static_cast<int>(i);
        }
        return -1;
    }

    // An element chosen by the weight priorityPredicate gives each element; empty when none is chosen.
    template <class T>
    static T GetRandomPriority(const std::vector<T>& list, Priority<T> priorityPredicate) {
        std::vector<int> weights;
        weights.reserve(list.size());
        for (const T& item : list)
            weights.push_back(priorityPredicate(item));
        int i = GetPriorityRandomIndex(weights);
        if (i < 0 || i >= Count(list)) return T{};
        return list[static_cast<size_t>(i)];
    }
    // The same over the elements matching selectPredicate only.
    template <class T>
    static T GetRandomPriority(const std::vector<T>& list, Predicate<T> selectPredicate,
                               Priority<T> priorityPredicate) {
        std::vector<T> selected;
        for (const T& item : list)
            if (!selectPredicate || selectPredicate(item)) selected.push_back(item);
        return GetRandomPriority(selected, std::move(priorityPredicate));
    }

    // Fisher-Yates from the end: n = count; while n > 1: k = Range(0, n); n = n - 1; swap(k, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = Count(list);
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // The element after the first one equal to current; with loop, the first after the last. Else empty.
    template <class T>
    static T GetNext(const std::vector<T>& source, const T& current, bool loop = false) {
        auto it = std::find(source.begin(), source.end(), current);
        if (it == source.end()) return T{};
        if (loop && it + 1 == source.end()) return source.front();
        if (it + 1 == source.end()) return T{};
        return *(it + 1);
    }

    // The element before the first one equal to current; the last element when current is not there;
    // with loop, the last before the first. Else empty.
    template <class T>
    static T GetPrevious(const std::vector<T>& source, const T& current, bool loop = false) {
        auto it = std::find(source.begin(), source.end(), current);
        if (loop && it == source.begin() && it != source.end()) return source.back();
        if (it == source.begin()) return T{};
        return *(it - 1);
    }

    // The last n elements (all for n >= count, none for n <= 0).
    template <class T>
    static std::vector<T> TakeLast(const std::vector<T>& source, int n) {
        if (n <= 0) return {};
        const size_t keep = std::min(source.size(), static_cast<size_t>(n));
        return std::vector<T>(source.end() - static_cast<std::ptrdiff_t>(keep), source.end());
    }

private:
    // One draw over the elements matching the predicate (all of them when it is empty); null and no draw
    // when none matches.
    template <class T>
    static const T* PickMatching(const std::vector<T>& list, const Predicate<T>& predicate) {
        if (!predicate) {
            if (list.empty()) return nullptr;
            return &list[static_cast<size_t>(engine::Random::Range(0, Count(list)))];
        }
        std::vector<const T*> matching;
        for (const T& item : list)
            if (predicate(item)) matching.push_back(&item);
        if (matching.empty()) return nullptr;
        return matching[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(matching.size())))];
    }

    template <class T>
    static int Count(const std::vector<T>& list) {
        return static_cast<int>(std::min<size_t>(list.size(), std::numeric_limits<int>::max()));
    }
};

} // namespace templ
