#pragma once

#include <cstdint>

namespace templ {

// How a hint's animation repeats; what each means is up to the hint kind.
enum class RepeatType : std::int32_t {
    PingPong = 0,
    Restart = 1,
};

} // namespace templ
