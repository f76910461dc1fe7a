#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keys the game and the debug tools read. Letters and digits keep their ASCII codes so a window can pass
// them through; the rest sit above 255.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
};

// Key names as the debug tools type them: lower case, "a".."z", "0".."9", "space", "return", "escape",
// "backspace", "tab", "delete", "up", "down", "left", "right", "insert", "home", "end", "page up",
// "page down", "f1".."f12", "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
// "right alt". Matching ignores case.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

} // namespace engine
