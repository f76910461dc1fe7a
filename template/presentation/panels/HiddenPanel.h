#pragma once

#include "template/presentation/panels/BasePanel.h"

namespace templ {

// A panel without behaviour of its own; the debug options show and hide it by type.
class HiddenPanel : public BasePanel {};

} // namespace templ
