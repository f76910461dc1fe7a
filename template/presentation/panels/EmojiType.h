#pragma once

namespace templ {

// The emoji a pop-in can show; the numbers are stored in scene data.
enum class EmojiType : int {
    BeamingFace = 0,
    HeartEyes = 1,
    NerdFace = 2,
    PartyFace = 3,
    SmilingFace = 4,
    CryingFace = 5,
    RollingEyes = 6,
    LoudlyCrying = 7,
    WearyFace = 8,
};

} // namespace templ
