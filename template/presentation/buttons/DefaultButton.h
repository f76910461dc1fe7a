#pragma once

#include "template/presentation/buttons/BaseButton.h"

namespace templ {

// The plain button of the scenes.
class DefaultButton : public BaseButton {};

} // namespace templ
