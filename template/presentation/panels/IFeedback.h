#pragma once

#include "template/presentation/panels/IPanel.h"

namespace templ {

// Marks feedback pop-ins among the registered panels.
class IFeedback : public virtual IPanel {};

} // namespace templ
