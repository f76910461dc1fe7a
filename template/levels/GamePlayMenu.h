#pragma once

#include "template/levels/BaseMenu.h"

namespace templ {

// The menu over a level being played; it carries whatever the scene puts on it.
class GamePlayMenu : public BaseMenu {};

} // namespace templ
