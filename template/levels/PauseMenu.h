#pragma once

#include "template/levels/BaseMenu.h"

namespace templ {

// The menu of a paused game; it carries whatever the scene puts on it.
class PauseMenu : public BaseMenu {};

} // namespace templ
