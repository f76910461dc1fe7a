/*
 * Compile-time names that let code such as the button classes ask for a shared sound without
 * writing its text out again at the call.
 */
#pragma once

namespace templ {

// Names of the sound items the kit and the scenes share.
struct SoundType {
    // Each text has to agree with the soundName set on the item in the scenes; renaming only one
    // side leaves the lookup by name without a match.
    struct Common {
        static constexpr const char* ButtonDown = "ButtonDown";
        static constexpr const char* ButtonUp = "ButtonUp";
        static constexpr const char* ButtonTap = "ButtonTap";
        static constexpr const char* ButtonInactive = "ButtonInactive";
        static constexpr const char* ButtonEnabled = "ButtonEnabled";
        static constexpr const char* ButtonDisabled = "ButtonDisabled";
        static constexpr const char* ButtonTick = "ButtonTick";
        static constexpr const char* PopupAppear = "PopupAppear";
        static constexpr const char* PopupDisappear = "PopupDisappear";
        static constexpr const char* Confetti = "Confetti";
        static constexpr const char* Swoosh = "Swoosh";
        static constexpr const char* ZuvoSpawn = "ZuvoSpawn";
        static constexpr const char* ZuvoReach = "ZuvoReach";
        static constexpr const char* Unlock = "Unlock";
    };
};

} // namespace templ
