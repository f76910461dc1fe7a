#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace templ::audio {

// Sound and music items are looked up by names typed into scenes, where stray spaces creep in: names
// match when they are equal once leading and trailing white space is cut off (case counts).
inline std::string_view TrimName(std::string_view name) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const auto first = name.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const auto last = name.find_last_not_of(space);
    return name.substr(first, last - first + 1);
}

inline bool NamesMatch(std::string_view a, std::string_view b) {
    return TrimName(a) == TrimName(b);
}

// The live items of a registry list, in order.
template <class T>
std::vector<T*> LiveItems(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> live;
    for (const auto& item : list)
        if (T* t = item.Get()) live.push_back(t);
    return live;
}

// The first live item of the list whose name (read through nameOf) matches.
template <class T>
T* FindNamed(const std::vector<engine::Ref<T>>& list, std::string_view name,
             const std::string& (T::*nameOf)() const) {
    for (const auto& item : list)
        if (T* t = item.Get(); t && NamesMatch((t->*nameOf)(), name)) return t;
    return nullptr;
}

} // namespace templ::audio
