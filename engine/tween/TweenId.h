#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

// What a tween is tagged with, to find it again (kill, play, pause by id): nothing, an integer (such as
// an object's instance id), an object or other address, or a text. Ids of different kinds never match:
// the integer 5 is not the text "5", and an object is not its instance id.
class TweenId {
public:
    TweenId() = default;
    template <std::integral I>
    requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char>) TweenId(I number)
        : value(static_cast<int64_t>(number)) {}
    TweenId(const char* text) : value(std::string(text)) {}
    TweenId(std::string text) : value(std::move(text)) {}
    TweenId(std::string_view text) : value(std::string(text)) {}
    // An object is identified by its address as an Object, whatever type the caller holds it as.
    template <class T>
    requires std::is_base_of_v<Object, T> TweenId(const T& object)
        : value(static_cast<const void*>(static_cast<const Object*>(&object))) {}
    template <class T>
    requires std::is_base_of_v<Object, T> TweenId(const T* object)
        : value(static_cast<const void*>(static_cast<const Object*>(object))) {}
    static TweenId Address(const void* address) {
        TweenId id;
        id.value = address;
        return id;
    }

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value); }
    bool operator==(const TweenId& other) const = default;

private:
    std::variant<std::monostate, int64_t, const void*, std::string> value;
};

// The address a tween's target is compared by: objects by their Object base, anything else as it is.
template <class T>
const void* TweenTargetAddress(const T& target) {
    if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<const Object*>(&target);
    else
        return static_cast<const void*>(&target);
}

} // namespace engine
