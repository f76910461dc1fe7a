#pragma once

#include "template/presentation/buttons/BaseToggleButton.h"

namespace templ {

// The plain toggle of the scenes: it keeps its own state, off at the start.
class DefaultToggleButton : public BaseToggleButton {};

} // namespace templ
