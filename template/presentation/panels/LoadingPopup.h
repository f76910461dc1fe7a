#pragma once

#include "template/presentation/panels/BasePopup.h"

namespace templ {

// A popup without behaviour of its own beyond closing on a background tap.
class LoadingPopup : public BasePopup {};

} // namespace templ
