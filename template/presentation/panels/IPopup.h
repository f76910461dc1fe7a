#pragma once

#include "template/presentation/panels/IPanel.h"

namespace templ {

// Marks popups among the registered panels.
class IPopup : public virtual IPanel {};

} // namespace templ
