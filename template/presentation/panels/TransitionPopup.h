#pragma once

#include "template/presentation/panels/BasePopup.h"

namespace templ {

// A popup the debug options show and hide between screens; it adds nothing to its base.
class TransitionPopup : public BasePopup {};

} // namespace templ
