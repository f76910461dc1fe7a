#pragma once

namespace templ {

// Names of the music tracks the scenes share.
struct MusicType {
    struct Common {
        static constexpr const char* Menu = "Menu";
        static constexpr const char* GamePlay = "GamePlay";
    };
};

} // namespace templ
