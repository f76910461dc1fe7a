#pragma once

#include <string_view>

namespace templ::buttons {

// Plays a sound item through the sound service, when the scenes have one.
void PlaySound(std::string_view name);

} // namespace templ::buttons
